/*
 * Supplies the German text of the profile screen for a temperament. profileText() picks one of
 * four functions, and each of these builds its table on first use and hands out a reference to it.
 * A table is four sections in heading order, each with a left and a right column of lines. The
 * lines are views of string literals, and once built a table is only read.
 */
#include "profile_text.h"

#include <stdexcept>

// The texts of the four profile screens. Each string literal is one screen line. An item
// starts in upper case; a line that starts in lower case continues the item above, so the
// items can be rebuilt from the lines by that rule. An item runs over two lines at most and
// breaks where a reader pauses: before a conjunction, preposition or article, never after
// one, never before a negation (the first line alone would say the opposite), and never
// leaving a word alone on its line. Line counts and line lengths are fitted to the fixed
// screen layouts (Arial 13 px, pictures in the middle strip), so a changed line must keep
// its section's count and roughly its width.

namespace kalvorin {
namespace {

// clang-format off
const ProfileText& sanguineText() {
    // The braces nest as array, its inner storage, section, column, line. Place alone decides the
    // meaning: the first inner list of a section fills left, the second fills right, and the
    // heading comments are not checked by the compiler. Swapped columns would compile and show
    // strengths as weaknesses. A comma lost between two lines also compiles, because adjacent
    // literals are joined: without the one after "Weint leicht" the next line would run on from it
    // and the column would hold 10 lines instead of 11.
    static const ProfileText text = {{
        {   // Gefühlseigenschaften
            {
                "Warm und lebhaft",
                "Begeisterungsfähig und neugierig",
                "Verbreitet gute Laune,",
                "die andere ansteckt",
                "Genießt den Augenblick",
                "Zeigt Gefühle offen",
                "Trägt nichts lange nach",
                "Ist schnell wieder fröhlich,",
                "wenn ihn etwas geärgert hat",
            },
            {
                "Weint leicht",
                "Launisch: himmelhoch jauchzend,",
                "zu Tode betrübt",
                "Sagt im Überschwang Dinge,",
                "die er hinterher bereut",
                "Wirkt auf Stillere oft laut",
                "Braucht viel Zuspruch",
                "Neigt zu Übertreibungen",
                "Erträgt Langeweile schlecht",
                "Lässt sich treiben,",
                "wohin die Stimmung ihn trägt",
            },
        },
        {   // Beziehung zu anderen
            {
                "Schließt leicht Freundschaften",
                "Geht offen auf Fremde zu",
                "Bringt Leben in jede Runde",
                "Fühlt mit,",
                "wenn jemand Kummer hat",
                "Erzählt lebendig und mit Witz",
                "Verzeiht schnell",
                "Hilft spontan, wo Not ist",
            },
            {
                "Redet viel, hört wenig zu",
                "Vergisst leicht Namen",
                "und Verabredungen",
                "Verspricht mehr,",
                "als er halten kann",
                "Will im Mittelpunkt stehen",
                "Plaudert manchmal Anvertrautes aus",
                "Bleibt oft an der Oberfläche",
            },
        },
        {   // Arbeit und andere Aktivitäten
            {
                "Stürzt sich mit Schwung",
                "in neue Aufgaben",
                "Hat Einfälle in Fülle",
                "Begeistert andere für ein Vorhaben",
                "Bringt Farbe in den Alltag",
            },
            {
                "Beginnt viel, beendet wenig",
                "Lässt sich leicht ablenken",
                "Plant ungern",
                "und kommt oft zu spät",
                "Verliert die Lust,",
                "sobald es mühsam wird",
                "Steht mit Ordnung auf Kriegsfuß",
            },
        },
        {   // Das Wichtigste
            {
                "Zu denken vor dem Sprechen",
                "Angefangenes zu Ende zu bringen",
            },
            {
                "Zuverlässig zu sein,",
                "auch wenn die Begeisterung verfliegt",
            },
        },
    }};
    // A function-local static is initialised once, on the first call, even if several threads call
    // together, and lives until the program ends, so callers may keep the reference.
    return text;
}

// Here the rule for rebuilding items meets umlauts. "über sich hinauszuwachsen" continues the line
// above, while "Überfährt andere" starts an item, yet in UTF-8 both begin with the same byte,
// 0xC3, and differ only in the second. Code that applies the rule must therefore decode the first
// character and test its case; the first byte cannot tell the two apart.
const ProfileText& cholericText() {
    // The third section's left column has 11 lines but 7 items, since four of its lines, beginning
    // with "wo", "und", "was" and "wenn", continue the one above. A line count is thus no item
    // count: the right column beside it has 9 lines, also for 7 items.
    static const ProfileText text = {{
        {   // Gefühlseigenschaften
            {
                "Willensstark und entschlossen",
                "Lässt sich nicht leicht entmutigen",
                "Voller Zuversicht",
                "Weiß genau, was er will",
                "Leidenschaftlich bei der Sache",
                "Selbstbewusst und unabhängig",
            },
            {
                "Wird schnell zornig",
                "Ist rasch mit der Geduld am Ende",
                "Tut sich schwer mit Mitgefühl",
                "Gibt ungern einen Fehler zu",
                "Hält Schwäche oft für Versagen",
                "Bleibt hart, wo andere einlenken",
            },
        },
        {   // Beziehung zu anderen
            {
                "Übernimmt gern Verantwortung",
                "Gibt in der Gruppe die Richtung vor",
                "Steht zu seinem Wort",
                "Tritt für andere ein,",
                "wenn ihnen Unrecht geschieht",
                "Sagt offen, woran man bei ihm ist",
                "Spornt andere an,",
                "über sich hinauszuwachsen",
            },
            {
                "Bestimmt gern über andere",
                "Kann verletzend direkt sein",
                "Wird ungeduldig,",
                "wenn andere langsamer sind",
                "Hört schlecht zu,",
                "wenn er schon eine Meinung hat",
                "Entschuldigt sich selten",
                "Achtet mehr auf das Ziel",
                "als auf die Menschen",
            },
        },
        {   // Arbeit und andere Aktivitäten
            {
                "Zielstrebig und ausdauernd",
                "Handelt schon,",
                "wo andere noch zögern",
                "Trifft schnell Entscheidungen",
                "Organisiert gut",
                "und behält den Überblick",
                "Sieht sofort, was zu tun ist",
                "Räumt tatkräftig aus dem Weg,",
                "was ihn aufhält",
                "Läuft zur Hochform auf,",
                "wenn die Zeit drängt",
            },
            {
                "Treibt sich bis zur Erschöpfung an",
                "Überfährt andere",
                "mit eigenen Plänen",
                "Gibt ungern Aufgaben ab",
                "Achtet wenig auf Einzelheiten",
                "Hält sich für unentbehrlich",
                "Nimmt sich mehr vor,",
                "als zu schaffen ist",
                "Nimmt Rat nur schwer an",
            },
        },
        {   // Das Wichtigste
            {
                "Geduld zu üben,",
                "mit sich und mit anderen",
                "Erst zuzuhören",
                "und dann zu urteilen",
            },
            {
                "Fehler einzugestehen",
                "und um Verzeihung zu bitten",
                "Menschen wichtiger zu nehmen",
                "als Ergebnisse",
            },
        },
    }};
    // The string_views point to literals, which exist for the whole run, so a line copied out of
    // the table stays valid on its own. Its size() counts bytes, not characters: "Weiß genau, was
    // er will" has 23 characters and 24 bytes, so size() is no measure of a line's width.
    return text;
}

// Punctuation does not show where an item goes on. "Kann mit trockenen Bemerkungen" ends without a
// comma and is continued by "die Begeisterung anderer dämpfen", while "Bleibt gemächlich, auch
// wenn es eilt" has its comma inside a single line. Only the case of the next line's first letter
// counts. As German nouns are capitalised, a second line must not open with a noun, or it would be
// taken for a new item.
const ProfileText& phlegmaticText() {
    // The two columns of a section need not match: the second section has 9 lines on the left and
    // 8 on the right, the last has 2 and 1. Code that walks both side by side must check each
    // column's own size.
    static const ProfileText text = {{
        {   // Gefühlseigenschaften
            {
                "Ruhig und ausgeglichen",
                "Bewahrt die Fassung,",
                "auch wenn es hoch hergeht",
                "Hat einen trockenen Humor,",
                "der die Stimmung auflockert",
                "Freundlich und gutmütig",
            },
            {
                "Zeigt kaum, was in ihm vorgeht",
                "Wirkt gleichgültig,",
                "auch wenn ihn etwas berührt",
                "Lässt sich schwer begeistern",
                "Sorgt sich im Stillen",
                "Tut sich mit Veränderungen schwer",
                "Schluckt Ärger lieber hinunter",
            },
        },
        {   // Beziehung zu anderen
            {
                "Angenehm im Umgang",
                "Hört geduldig zu",
                "Vermittelt geschickt,",
                "wenn andere streiten",
                "Nimmt Menschen, wie sie sind",
                "Drängt sich niemandem auf",
                "Ein beständiger Freund",
                "Strahlt Gelassenheit aus,",
                "die auch andere beruhigt",
            },
            {
                "Bezieht selten Stellung,",
                "auch wenn man es von ihm erwartet",
                "Steckt zurück, wo er sich wehren sollte",
                "Kann mit trockenen Bemerkungen",
                "die Begeisterung anderer dämpfen",
                "Lässt andere lange im Unklaren darüber,",
                "was er eigentlich will",
                "Hält Abstand, wo Nähe gefragt ist",
            },
        },
        {   // Arbeit und andere Aktivitäten
            {
                "Arbeitet stetig und verlässlich",
                "Bleibt unter Druck besonnen",
                "Findet für verzwickte Probleme",
                "eine einfache Lösung",
                "Teilt seine Kräfte klug ein",
                "Erledigt auch Eintöniges",
                "ohne Murren",
            },
            {
                "Braucht Anstöße von außen,",
                "um in Gang zu kommen",
                "Bleibt gemächlich, auch wenn es eilt",
                "Tut selten mehr, als verlangt wird",
                "Entscheidet sich nur zögernd",
                "Lässt Chancen verstreichen,",
                "weil Neues Mühe macht",
                "Folgt lieber, wo er führen sollte",
            },
        },
        {   // Das Wichtigste
            {
                "Sich selbst Ziele zu setzen",
                "und sie beherzt anzugehen",
            },
            {
                "Zu zeigen, was er denkt und fühlt",
            },
        },
    }};
    return text;
}

// When an item is reworded, its break may have to move. "Das Gute zu sehen," is followed by "statt
// nur auf das Fehlende zu schauen", so the first line makes sense by itself and the second opens
// in lower case. Items of the last section are infinitives with "zu", unlike the finite verbs and
// adjectives common in the sections above, and a new one should keep that form to fit its heading.
const ProfileText& melancholicText() {
    static const ProfileText text = {{
        {   // Gefühlseigenschaften
            {
                "Tiefgründig und feinfühlig",
                "Hat einen wachen Sinn",
                "für Schönheit und Musik",
                "Nachdenklich und ernsthaft",
                "Aufrichtig in seinen Gefühlen",
                "Bleibt seinen Überzeugungen treu,",
                "auch wenn es ihn etwas kostet",
            },
            {
                "Leicht zu verletzen",
                "Grübelt lange über Vergangenes",
                "Neigt zu Schwermut",
                "Erwartet eher das Schlechte",
                "Zweifelt oft an sich selbst",
                "Vergisst Kränkungen nur schwer",
            },
        },
        {   // Beziehung zu anderen
            {
                "Ein treuer Freund",
                "Pflegt Freundschaften,",
                "die ein Leben lang halten",
                "Spürt, wie es anderen geht",
                "Steht Leidenden bei",
                "Vergisst kaum einen Geburtstag",
                "Hält, was er verspricht",
                "Stellt eigene Wünsche zurück,",
                "wenn andere ihn brauchen",
            },
            {
                "Braucht lange,",
                "bis er Vertrauen fasst",
                "Zieht sich leicht gekränkt zurück",
                "Misst andere streng",
                "an seinen eigenen Maßstäben",
                "Behält Wünsche für sich",
                "und hofft, dass man sie errät",
                "Meidet oft Gesellschaft",
                "Bezieht Bemerkungen auf sich,",
                "die ihm gar nicht gelten",
            },
        },
        {   // Arbeit und andere Aktivitäten
            {
                "Gründlich und gewissenhaft",
                "Plant sorgfältig voraus",
                "Übersieht kaum eine Einzelheit",
                "Stellt hohe Ansprüche",
                "an die eigene Arbeit",
                "Durchdenkt Probleme genau",
                "Bleibt an einer Sache,",
                "bis sie wirklich stimmt",
            },
            {
                "Feilt noch an der Arbeit,",
                "wenn die Frist längst drängt",
                "Sieht oft Schwierigkeiten, wo keine sind",
                "Verliert sich in Kleinigkeiten",
                "Nimmt sich Kritik sehr zu Herzen",
                "Zögert, wo Handeln gefragt ist",
            },
        },
        {   // Das Wichtigste
            {
                "Fehler zu verzeihen,",
                "sich selbst und anderen",
                "Das Gute zu sehen,",
                "statt nur auf das Fehlende zu schauen",
            },
            {
                "Auf andere zuzugehen,",
                "statt auf den ersten Schritt zu warten",
            },
        },
    }};
    return text;
}
// clang-format on

}  // namespace

// The one way into the tables, whose functions have internal linkage. Only the table asked for is
// built; the others take no memory for their vectors until they are requested.
const ProfileText& profileText(Temperament t) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when Temperament grows; a new one needs a table as well as a case.
    switch (t) {
        case Temperament::Sanguine: return sanguineText();
        case Temperament::Choleric: return cholericText();
        case Temperament::Phlegmatic: return phlegmaticText();
        case Temperament::Melancholic: return melancholicText();
    }
    // Reached only by a value outside the enumeration, such as a cast from an unchecked int,
    // because each case returns. Without it the function could end with no reference to return,
    // which is undefined behaviour.
    throw std::out_of_range("profileText: unknown temperament");
}

}  // namespace kalvorin
