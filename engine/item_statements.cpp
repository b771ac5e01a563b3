#include "item_statements.h"

namespace kalvorin::detail {

// The statements of the questionnaire, page by page, item 1 first.
// clang-format off
const std::array<std::string_view, kPageCount * kItemsPerPage> kItemStatements = {
    // Page 1
    "Wo andere aufgeben, komme ich durch Beharrlichkeit doch noch ans Ziel",  // 1
    "Ich bin ein ruhiger Mensch, den auch Stress selten durcheinanderbringt",  // 2
    "Bei meinen Plänen kann ich Risiken und Hindernisse gut einschätzen",  // 3
    "Wenn andere sich für etwas begeistern, werde ich schnell gereizt und gehe ihnen damit auf die Nerven",  // 4
    "Beim Kennenlernen warte ich lieber ab, bis andere den ersten Schritt machen",  // 5
    "Ich übernehme oft die Führung und verdanke das eher meiner Ausdauer und Tatkraft als einer besonderen Begabung",  // 6
    "Ins Gespräch komme ich mit anderen nur langsam. Dafür kann ich Menschen treffend einschätzen.",  // 7
    "Ich komme oft zu spät oder vergesse ganz, was ich mir vorgenommen habe",  // 8
    "Ich stehe lieber fest zu wenigen Freunden, als mit vielen lose befreundet zu sein",  // 9
    "Ich brauche den Schwung anderer, um selbst aktiv zu werden",  // 10
    "Ich treibe mich selbst an und bin erst zufrieden, wenn die Arbeit erledigt ist",  // 11
    "Meine Freizeit verbringe ich lieber für mich, etwa mit einem Buch, als bei Veranstaltungen in der Gruppe",  // 12
    "Entscheidungen, die ich schon getroffen habe, ziehe ich immer wieder in Zweifel",  // 13
    "Anderen helfe ich oft nur halbherzig, weil ich sicher bin, einen besseren Weg zu kennen",  // 14
    "Kränkungen behalte ich im Gedächtnis und denke immer wieder darüber nach",  // 15
    "Ich genieße das Leben, und meine gute Laune steckt andere an",  // 16
    "In Gedanken erlebe ich vergangene Ereignisse immer wieder neu",  // 17
    "Ich habe einen scharfen Verstand und kann gut auf lange Sicht planen",  // 18
    "Aus Angst, abgelehnt zu werden, halte ich mich in Gesellschaft oft zurück",  // 19
    "Ich bin gern dort, wo immer was los ist",  // 20
    // Page 2
    "Ich ärgere mich schnell, wenn mich jemand nicht grüßt oder mir aus dem Weg geht",  // 1
    "Andere sehen in mir die geborene Führungspersönlichkeit, die gern die Dinge in die Hand nimmt",  // 2
    "Ich weiß, was ich will, und behalte die Zügel in der Hand, um mein Ziel zu erreichen",  // 3
    "Wer unhöflich zu mir ist, dem trage ich das nach",  // 4
    "Meine Gefühle bringen mich leicht aus dem Gleichgewicht",  // 5
    "Es muss schon viel passieren, bis mich etwas begeistert oder aus der Ruhe bringt",  // 6
    "Auf Gutes wie auf Schlechtes reagiere ich mit ruhigem Gemüt",  // 7
    "Wenn Leute lachen, frage ich mich, ob sie sich über mich lustig machen",  // 8
    "Meine Stimmung kennt nur wenige Höhen und Tiefen",  // 9
    "Meine Freunde würden mich als gelassen und ausgeglichen beschreiben",  // 10
    "Mir fehlt Selbstvertrauen, und ich traue mir weniger zu, als ich eigentlich kann",  // 11
    "Was getan werden muss, erledige ich auch dann, wenn ich keine Lust dazu habe",  // 12
    "Ich denke viel über meine Träume, Hoffnungen und Erwartungen nach",  // 13
    "Enttäuschungen stecke ich meist weg, ohne lange niedergeschlagen oder wütend zu sein",  // 14
    "Ich schließe so leicht neue Freundschaften, dass ich darüber manchmal alte Freunde aus den Augen verliere",  // 15
    "Ich wäre gern in mehreren Vereinen zugleich Mitglied",  // 16
    "Ich neige zu düsteren, pessimistischen Gedanken",  // 17
    "Es fällt mir oft schwer, zu Ende zu bringen, was ich angefangen habe",  // 18
    "Unter Leuten bin ich gesprächig und spontan",  // 19
    "In einer Gruppe von Menschen fühle ich mich meistens unwohl",  // 20
    // Page 3
    "Ich suche gern Kontakt zu anderen und bin lieber in Gesellschaft als allein",  // 1
    "Ich sollte weniger empfindlich und launisch sein",  // 2
    "Von Natur aus bin ich ein verletzlicher Mensch",  // 3
    "Wenn mir altes Unrecht wieder einfällt, kommen mir Rachegedanken",  // 4
    "Widerstand spornt mich an, meine Pläne erst recht voranzutreiben",  // 5
    "Ich bin ein ernster und zutiefst feinfühliger Mensch",  // 6
    "Ich verbringe gern Zeit damit, weit im Voraus zu planen",  // 7
    "Ich habe ein warmherziges, lebhaftes Wesen und genieße das Leben",  // 8
    "Frieden zu stiften liegt mir im Blut",  // 9
    "Meine Freunde halten mich für taktvoll",  // 10
    "Ansichten und Lebensweisen, die mir fremd sind, lasse ich ohne Weiteres gelten",  // 11
    "Meine Arbeit ist in der Regel sehr gut organisiert",  // 12
    "Wenn etwas schiefgeht, beiße ich die Zähne zusammen und strenge mich noch mehr an",  // 13
    "Ich habe Geschick darin, Vorhaben in die Tat umzusetzen",  // 14
    "Ich bin ein ruhiger, besonnener Mensch, der sich mehr vom Verstand als vom Gefühl leiten lässt",  // 15
    "Mich kann man ziemlich leicht verletzen",  // 16
    "Ich bin fröhlich und gesellig",  // 17
    "Ich neige zu Selbstmitleid",  // 18
    "Ich gehe offen auf andere zu und schlage gern gemeinsame Unternehmungen vor",  // 19
    "Zu meinen besten Eigenschaften gehört ein starker Wille",  // 20
    // Page 4
    "Auf Partys fühle ich mich wohl",  // 1
    "Es fällt mir leicht, neue Freunde zu finden",  // 2
    "Ich bin ständig auf Achse, und bei mir geht es Schlag auf Schlag",  // 3
    "Ich muss lernen, mir weniger Sorgen zu machen",  // 4
    "Ich spreche und bewege mich langsam und ruhig",  // 5
    "Ich neige dazu, über Dinge zu grübeln",  // 6
    "Ich bin ein entspannter, unkomplizierter Mensch",  // 7
    "Was ich angefangen habe, bringe ich meistens zu Ende",  // 8
    "Ich gerate selten in Aufregung",  // 9
    "Mir fehlen selten die Worte",  // 10
    "Ich sehe vor allem die angenehmen Seiten des Lebens",  // 11
    "Meine Freunde halten mich für aufgeschlossen, kontaktfreudig und aktiv",  // 12
    "Ich hinterfrage mich oft selbst",  // 13
    "Unerledigte Arbeit lässt mir keine Ruhe",  // 14
    "Auch in turbulenten Momenten behalte ich die Fassung",  // 15
    "Ich arbeite hart und ausdauernd",  // 16
    "Ich nehme es anderen übel, wenn sie sich mir entgegenstellen",  // 17
    "Ich werde selten wütend, und nur selten gehen meine Gefühle mit mir durch",  // 18
    "Ich brauche lange, bis ich mit jemandem Freundschaft schließe",  // 19
    "Ich sollte weniger träge sein",  // 20
};
// clang-format on

}  // namespace kalvorin::detail
