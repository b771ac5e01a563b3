// What a screen reader is told and what a keyboard user sees, screen by screen.
#include "accessibility.h"
#include "build_settings.h"
#include "item_bank.h"
#include "keyboard.h"
#include "questionnaire_driver.h"
#include "screens_fixture.h"

#include <QAccessible>
#include <QFocusFrame>
#include <QGroupBox>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>

using namespace kit;

namespace {

QAccessibleInterface* accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

QAccessibleInterface* focusedAccessible() { return accessible(QApplication::focusWidget()); }

/// The words of a text without the punctuation around them.
QStringList words(const QString& text) {
    QStringList result;
    for (QString word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
        word.remove(QRegularExpression("^[.,:;!?]+|[.,:;!?]+$"));
        if (!word.isEmpty()) result << word;
    }
    return result;
}

/// What a screen reader reads when a window opens (Orca's rule): for a dialog, the labels
/// among its children that have three words or more, top to bottom and left to right, or,
/// when it has none, its description; for a window that is no dialog, its description.
QString readOnOpening(Form& form) {
    QAccessibleInterface* window = accessible(&form);
    if (window->role() == QAccessible::Window) return window->text(QAccessible::Description);
    std::vector<std::pair<QPoint, QString>> labels;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        const QString name = child->text(QAccessible::Name);
        if (child->role() == QAccessible::StaticText && words(name).size() >= 3)
            labels.emplace_back(child->rect().topLeft(), name);
    }
    if (labels.empty()) return window->text(QAccessible::Description);
    std::sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) {
        return std::pair(a.first.y(), a.first.x()) < std::pair(b.first.y(), b.first.x());
    });
    QStringList read;
    for (const auto& label : labels) read << label.second;
    return read.join(' ');
}

/// Answers every row of the questionnaire's page but one (0: none left out) with "nein".
void answerAllBut(Form& questionnaire, int leftOut = 0) {
    std::string twenty(kalvorin::kItemsPerPage, 'n');
    if (leftOut > 0) twenty[static_cast<std::size_t>(leftOut - 1)] = '-';
    kalvorin::test_support::answerPage(questionnaire, twenty);
}

QString statement(int page, int item) {
    return QString::fromUtf8(std::string(kalvorin::itemText(page, item)));
}

struct ReadAloudCase {
    const char* name;
    std::vector<std::string_view> lines;
    const char* heard;
};

TEST(ReadAloud, JoinsContinuedLinesAndMakesEachPhraseASentence) {
    const ReadAloudCase cases[] = {
        {"a line in lower case continues", {"Schaut gern", "in die Ferne"}, "Schaut gern in die Ferne."},
        {"a capital starts the next phrase", {"Summt leise", "Lacht laut"}, "Summt leise. Lacht laut."},
        {"a capital after a comma still starts the next phrase",
         {"Wartet lange,", "Lacht dann"},
         "Wartet lange. Lacht dann."},
        {"an umlaut in lower case continues", {"Denkt nach", "über alles"}, "Denkt nach über alles."},
        {"a particle ends a phrase",
         {"Packt an", "Hilft mit", "Geht voran"},
         "Packt an. Hilft mit. Geht voran."},
        {"its own full stop or question kept", {"Fragt: Warum?", "Sagt es."}, "Fragt: Warum? Sagt es."},
        {"a trailing comma becomes a full stop", {"Singt,"}, "Singt."},
        {"spaces tidied, empty lines skipped", {"  Tanzt   gern ", "", "Lacht"}, "Tanzt gern. Lacht."},
        {"nothing", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readAloud(c.lines), QString::fromUtf8(c.heard));
    }
}

struct ProfileCase {
    const char* form;
    // The eight columns as heard, written out: per section its left, then its right column.
    std::array<const char*, 8> columns;
};

// Tab goes through a profile section by section: its heading, its left column, its right
// column, each heard whole; the lines themselves are hidden, so nothing is read twice or
// out of order, and only the focused stop draws: its focus frame, from the opening on.
TEST_F(ScreensTest, ProfilesAreReadSectionBySectionWithTab) {
    const ProfileCase cases[] = {
        {"Form10",
         {
             "Stärken: Warm und lebhaft. Begeisterungsfähig und neugierig. Verbreitet gute Laune, "
             "die andere ansteckt. Genießt den Augenblick. Zeigt Gefühle offen. Trägt nichts lange"
             " nach. Ist schnell wieder fröhlich, wenn ihn etwas geärgert hat.",
             "Schwächen: Weint leicht. Launisch: himmelhoch jauchzend, zu Tode betrübt. Sagt im "
             "Überschwang Dinge, die er hinterher bereut. Wirkt auf Stillere oft laut. Braucht "
             "viel Zuspruch. Neigt zu Übertreibungen. Erträgt Langeweile schlecht. Lässt sich "
             "treiben, wohin die Stimmung ihn trägt.",
             "Stärken: Schließt leicht Freundschaften. Geht offen auf Fremde zu. Bringt Leben in "
             "jede Runde. Fühlt mit, wenn jemand Kummer hat. Erzählt lebendig und mit Witz. "
             "Verzeiht schnell. Hilft spontan, wo Not ist.",
             "Schwächen: Redet viel, hört wenig zu. Vergisst leicht Namen und Verabredungen. "
             "Verspricht mehr, als er halten kann. Will im Mittelpunkt stehen. Plaudert manchmal "
             "Anvertrautes aus. Bleibt oft an der Oberfläche.",
             "Stärken: Stürzt sich mit Schwung in neue Aufgaben. Hat Einfälle in Fülle. Begeistert"
             " andere für ein Vorhaben. Bringt Farbe in den Alltag.",
             "Schwächen: Beginnt viel, beendet wenig. Lässt sich leicht ablenken. Plant ungern und"
             " kommt oft zu spät. Verliert die Lust, sobald es mühsam wird. Steht mit Ordnung auf "
             "Kriegsfuß.",
             "Zu denken vor dem Sprechen. Angefangenes zu Ende zu bringen.",
             "Zuverlässig zu sein, auch wenn die Begeisterung verfliegt.",
         }},
        {"Form11",
         {
             "Stärken: Willensstark und entschlossen. Lässt sich nicht leicht entmutigen. Voller "
             "Zuversicht. Weiß genau, was er will. Leidenschaftlich bei der Sache. Selbstbewusst "
             "und unabhängig.",
             "Schwächen: Wird schnell zornig. Ist rasch mit der Geduld am Ende. Tut sich schwer "
             "mit Mitgefühl. Gibt ungern einen Fehler zu. Hält Schwäche oft für Versagen. Bleibt "
             "hart, wo andere einlenken.",
             "Stärken: Übernimmt gern Verantwortung. Gibt in der Gruppe die Richtung vor. Steht zu"
             " seinem Wort. Tritt für andere ein, wenn ihnen Unrecht geschieht. Sagt offen, woran "
             "man bei ihm ist. Spornt andere an, über sich hinauszuwachsen.",
             "Schwächen: Bestimmt gern über andere. Kann verletzend direkt sein. Wird ungeduldig, "
             "wenn andere langsamer sind. Hört schlecht zu, wenn er schon eine Meinung hat. "
             "Entschuldigt sich selten. Achtet mehr auf das Ziel als auf die Menschen.",
             "Stärken: Zielstrebig und ausdauernd. Handelt schon, wo andere noch zögern. Trifft "
             "schnell Entscheidungen. Organisiert gut und behält den Überblick. Sieht sofort, was "
             "zu tun ist. Räumt tatkräftig aus dem Weg, was ihn aufhält. Läuft zur Hochform auf, "
             "wenn die Zeit drängt.",
             "Schwächen: Treibt sich bis zur Erschöpfung an. Überfährt andere mit eigenen Plänen. "
             "Gibt ungern Aufgaben ab. Achtet wenig auf Einzelheiten. Hält sich für unentbehrlich."
             " Nimmt sich mehr vor, als zu schaffen ist. Nimmt Rat nur schwer an.",
             "Geduld zu üben, mit sich und mit anderen. Erst zuzuhören und dann zu urteilen.",
             "Fehler einzugestehen und um Verzeihung zu bitten. Menschen wichtiger zu nehmen als "
             "Ergebnisse.",
         }},
        {"Form12",
         {
             "Stärken: Ruhig und ausgeglichen. Bewahrt die Fassung, auch wenn es hoch hergeht. Hat"
             " einen trockenen Humor, der die Stimmung auflockert. Freundlich und gutmütig.",
             "Schwächen: Zeigt kaum, was in ihm vorgeht. Wirkt gleichgültig, auch wenn ihn etwas "
             "berührt. Lässt sich schwer begeistern. Sorgt sich im Stillen. Tut sich mit "
             "Veränderungen schwer. Schluckt Ärger lieber hinunter.",
             "Stärken: Angenehm im Umgang. Hört geduldig zu. Vermittelt geschickt, wenn andere "
             "streiten. Nimmt Menschen, wie sie sind. Drängt sich niemandem auf. Ein beständiger "
             "Freund. Strahlt Gelassenheit aus, die auch andere beruhigt.",
             "Schwächen: Bezieht selten Stellung, auch wenn man es von ihm erwartet. Steckt "
             "zurück, wo er sich wehren sollte. Kann mit trockenen Bemerkungen die Begeisterung "
             "anderer dämpfen. Lässt andere lange im Unklaren darüber, was er eigentlich will. "
             "Hält Abstand, wo Nähe gefragt ist.",
             "Stärken: Arbeitet stetig und verlässlich. Bleibt unter Druck besonnen. Findet für "
             "verzwickte Probleme eine einfache Lösung. Teilt seine Kräfte klug ein. Erledigt auch"
             " Eintöniges ohne Murren.",
             "Schwächen: Braucht Anstöße von außen, um in Gang zu kommen. Bleibt gemächlich, auch "
             "wenn es eilt. Tut selten mehr, als verlangt wird. Entscheidet sich nur zögernd. "
             "Lässt Chancen verstreichen, weil Neues Mühe macht. Folgt lieber, wo er führen "
             "sollte.",
             "Sich selbst Ziele zu setzen und sie beherzt anzugehen.",
             "Zu zeigen, was er denkt und fühlt.",
         }},
        {"Form13",
         {
             "Stärken: Tiefgründig und feinfühlig. Hat einen wachen Sinn für Schönheit und Musik. "
             "Nachdenklich und ernsthaft. Aufrichtig in seinen Gefühlen. Bleibt seinen "
             "Überzeugungen treu, auch wenn es ihn etwas kostet.",
             "Schwächen: Leicht zu verletzen. Grübelt lange über Vergangenes. Neigt zu Schwermut. "
             "Erwartet eher das Schlechte. Zweifelt oft an sich selbst. Vergisst Kränkungen nur "
             "schwer.",
             "Stärken: Ein treuer Freund. Pflegt Freundschaften, die ein Leben lang halten. Spürt,"
             " wie es anderen geht. Steht Leidenden bei. Vergisst kaum einen Geburtstag. Hält, was"
             " er verspricht. Stellt eigene Wünsche zurück, wenn andere ihn brauchen.",
             "Schwächen: Braucht lange, bis er Vertrauen fasst. Zieht sich leicht gekränkt zurück."
             " Misst andere streng an seinen eigenen Maßstäben. Behält Wünsche für sich und hofft,"
             " dass man sie errät. Meidet oft Gesellschaft. Bezieht Bemerkungen auf sich, die ihm "
             "gar nicht gelten.",
             "Stärken: Gründlich und gewissenhaft. Plant sorgfältig voraus. Übersieht kaum eine "
             "Einzelheit. Stellt hohe Ansprüche an die eigene Arbeit. Durchdenkt Probleme genau. "
             "Bleibt an einer Sache, bis sie wirklich stimmt.",
             "Schwächen: Feilt noch an der Arbeit, wenn die Frist längst drängt. Sieht oft "
             "Schwierigkeiten, wo keine sind. Verliert sich in Kleinigkeiten. Nimmt sich Kritik "
             "sehr zu Herzen. Zögert, wo Handeln gefragt ist.",
             "Fehler zu verzeihen, sich selbst und anderen. Das Gute zu sehen, statt nur auf das "
             "Fehlende zu schauen.",
             "Auf andere zuzugehen, statt auf den ersten Schritt zu warten.",
         }}};
    const QString headings[] = {"Gefühlseigenschaften", "Beziehung zu anderen",
                                "Arbeit und andere Aktivitäten", "Das Wichtigste"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        ProfileScreen* screen = nullptr;
        for (Form* form : screens.forms())
            if (form->objectName() == c.form) screen = dynamic_cast<ProfileScreen*>(form);
        ASSERT_NE(screen, nullptr);

        ModalScript script;
        script.on(c.form, [&](Form& opened) {
            // As it opens: the first heading has the focus and shows it, in the classic navy; the
            // other stops draw nothing.
            ASSERT_EQ(screen->readingStops().size(), 12u);
            for (QWidget* stop : screen->readingStops()) {
                QImage drawn(stop->size(), QImage::Format_ARGB32_Premultiplied);
                drawn.fill(Qt::transparent);
                stop->render(&drawn, {}, {}, QWidget::RenderFlags());
                if (stop == screen->readingStops().front()) {
                    EXPECT_TRUE(stop->hasFocus());
                    EXPECT_EQ(drawn.pixelColor(0, stop->height() / 2), QColor(0x00, 0x00, 0x80))
                        << "no focus frame as the profile opens";
                    continue;
                }
                EXPECT_EQ(drawn,
                          [&] {
                              QImage none(drawn);
                              none.fill(Qt::transparent);
                              return none;
                          }())
                    << stop->objectName().toStdString() << " draws something as the profile opens";
            }
            for (std::size_t i = 0; i <= 12; ++i) {
                const std::size_t section = i % 12 / 3;
                const std::size_t part = i % 3;
                SCOPED_TRACE(i);
                QAccessibleInterface* heard = focusedAccessible();
                ASSERT_NE(heard, nullptr);
                EXPECT_TRUE(heard->state().focused);
                const QString name = heard->text(QAccessible::Name);
                if (part == 0) {
                    EXPECT_EQ(heard->role(), QAccessible::Heading);
                    EXPECT_EQ(name, headings[section]);
                } else {
                    EXPECT_EQ(heard->role(), QAccessible::Paragraph);
                    EXPECT_EQ(name.toStdString(), c.columns[section * 2 + part - 1]);
                    // What is heard is what is drawn: every word of the lines under the stop, in
                    // their order, and nothing else.
                    const QWidget* stop = QApplication::focusWidget();
                    std::vector<const QLabel*> drawn;
                    for (const QLabel* line :
                         stop->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                        if (stop->geometry().contains(line->geometry())) drawn.push_back(line);
                    std::sort(drawn.begin(), drawn.end(), [](auto a, auto b) { return a->y() < b->y(); });
                    QStringList expected = words(section == 3 ? "" : part == 1 ? "Stärken:" : "Schwächen:");
                    for (const QLabel* line : drawn) expected << words(line->text());
                    EXPECT_EQ(words(name).join(' ').toStdString(), expected.join(' ').toStdString());
                }
                if (i == 1) {
                    // Once Tab has been pressed, the focused stop shows its frame.
                    QWidget* stop = QApplication::focusWidget();
                    QImage drawn(stop->size(), QImage::Format_ARGB32_Premultiplied);
                    drawn.fill(Qt::transparent);
                    stop->render(&drawn, {}, {}, QWidget::RenderFlags());
                    EXPECT_EQ(drawn.pixelColor(0, stop->height() / 2),
                              stop->palette().color(QPalette::Highlight));
                }
                if (i < 12) press(Qt::Key_Tab);
            }
            // The line labels are hidden from screen readers; title, stops and pictures are there.
            QAccessibleInterface* window = accessible(&opened);
            int stops = 0, images = 0, labels = 0;
            for (int i = 0; i < window->childCount(); ++i) {
                const QAccessible::Role role = window->child(i)->role();
                stops += role == QAccessible::Heading || role == QAccessible::Paragraph;
                images += role == QAccessible::Graphic;
                labels += role == QAccessible::StaticText;
            }
            EXPECT_EQ(stops, 12);
            EXPECT_EQ(images, 5);
            EXPECT_EQ(labels, 1) << "only the title line is read as a label";
            opened.close();
        });
        script.start();
        screen->ShowModal();
        EXPECT_TRUE(script.done());
    }
}

// Qt keeps the interface it made for a widget first, and some Qt versions ask for a form's
// while its constructor runs: a role set after that must still be the one announced.
TEST_F(ScreensTest, ARoleSetAfterQtAskedIsTheOneAnnounced) {
    QWidget widget;
    ASSERT_NE(accessible(&widget), nullptr);
    for (const QAccessible::Role role : {QAccessible::AlertMessage, QAccessible::Section}) {
        setAccessibleRole(widget, role);
        EXPECT_EQ(accessible(&widget)->role(), role);
    }
}

// Each of the 24 pictures is an image with a short German description that names the
// temperament whose screen or button it belongs to.
TEST_F(ScreensTest, EveryPictureIsDescribed) {
    const std::pair<const char*, const char*> overview[] = {{"Image1", "Sanguiniker"},
                                                            {"Image2", "Choleriker"},
                                                            {"Image3", "Melancholiker"},
                                                            {"Image4", "Phlegmatiker"}};
    const std::pair<const char*, const char*> profiles[] = {{"Form10", "Sanguiniker"},
                                                            {"Form11", "Choleriker"},
                                                            {"Form12", "Phlegmatiker"},
                                                            {"Form13", "Melancholiker"}};
    QStringList descriptions;
    const auto check = [&](PictureBox* box, const char* temperament) {
        ASSERT_NE(box, nullptr);
        SCOPED_TRACE(box->window()->objectName().toStdString() + " " + box->objectName().toStdString());
        QAccessibleInterface* picture = accessible(box);
        EXPECT_EQ(picture->role(), QAccessible::Graphic);
        const QString name = picture->text(QAccessible::Name);
        EXPECT_TRUE(name.contains(QString::fromUtf8(temperament))) << name.toStdString();
        EXPECT_TRUE(name.endsWith('.')) << name.toStdString();
        EXPECT_LE(words(name).size(), 16) << name.toStdString();
        descriptions << name;
    };
    for (const auto& [image, temperament] : overview)
        check(screens.Form3().control<PictureBox>(image), temperament);
    for (const auto& [form, temperament] : profiles)
        for (Form* f : screens.forms())
            if (f->objectName() == form)
                for (int n = 1; n <= 5; ++n)
                    check(f->control<PictureBox>(QStringLiteral("Image%1").arg(n)), temperament);
    EXPECT_EQ(descriptions.size(), 24);
    descriptions.removeDuplicates();
    EXPECT_EQ(descriptions.size(), 24) << "every picture has its own description";
}

struct ArrowCase {
    const char* name;
    const char* from;
    Qt::Key key;
    const char* to;
    const char* heard;
    bool checked;
};

// Up and Down land on the answer a row has, on "ja" while it has none, and say so.
TEST_F(ScreensTest, UpAndDownLandOnTheRowsAnswer) {
    const ArrowCase cases[] = {
        {"up from nein onto an answered ja", "RadioButton4", Qt::Key_Up, "RadioButton1", "ja", true},
        {"down from ja onto an answered nein", "RadioButton1", Qt::Key_Down, "RadioButton4", "nein", true},
        {"down from nein onto an unanswered row", "RadioButton4", Qt::Key_Down, "RadioButton5", "ja", false},
        {"up from an unanswered row onto nein", "RadioButton5", Qt::Key_Up, "RadioButton4", "nein", true},
    };
    ModalScript script;
    script.on("Form4", [&](Form& questionnaire) {
        questionnaire.findChild<QRadioButton*>("RadioButton1")->click();  // row 1: ja
        questionnaire.findChild<QRadioButton*>("RadioButton4")->click();  // row 2: nein, row 3 left open
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            questionnaire.findChild<QRadioButton*>(c.from)->setFocus(Qt::OtherFocusReason);
            press(c.key);
            EXPECT_EQ(focused(), c.to);
            QAccessibleInterface* heard = focusedAccessible();
            EXPECT_EQ(heard->text(QAccessible::Name), c.heard);
            EXPECT_EQ(heard->state().checked, c.checked);
            EXPECT_TRUE(heard->state().focused);
        }
        questionnaire.close();
    });
    script.start();
    clickButton(screens.Form1(), "Button4");
    EXPECT_TRUE(script.done());
}

// After a page turn, the first thing said for the new page's first statement is the page;
// the other rows say only their statement.
TEST_F(ScreensTest, TheFirstStatementOfANewPageSaysThePage) {
    ModalScript script;
    script.on("Form4", [&](Form& questionnaire) {
        answerAllBut(questionnaire);
        pressMnemonic(Qt::Key_W,
                      [&] { return questionnaire.findChild<QLabel*>("Label22")->text() == "2 von 4"; });
        EXPECT_EQ(focused(), "RadioButton1");
        QAccessibleInterface* row = focusedAccessible()->parent();
        EXPECT_EQ(row->role(), QAccessible::Grouping);
        EXPECT_EQ(row->text(QAccessible::Name), "Seite 2 von 4. " + statement(2, 1) + ". 1 von 20.");
        EXPECT_EQ(accessible(questionnaire.findChild<QGroupBox*>("GroupBox2"))->text(QAccessible::Name),
                  statement(2, 2) + ". 2 von 20.");
        questionnaire.close();
    });
    script.start();
    clickButton(screens.Form1(), "Button4");
    EXPECT_TRUE(script.done());
}

// The incomplete-page message is an alert heard once; closing it, with Enter or Escape,
// puts the focus on the statement it is about.
TEST_F(ScreensTest, AfterTheMessageTheFocusIsOnTheUnansweredStatement) {
    for (const Qt::Key close : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(QKeySequence(close).toString().toStdString());
        ModalScript script;
        script
            .on("Form4",
                [&](Form& questionnaire) {
                    answerAllBut(questionnaire, 7);
                    questionnaire.findChild<QRadioButton*>("RadioButton2")->setFocus(Qt::OtherFocusReason);
                    pressMnemonic(Qt::Key_W, [] { return activeModalName() == "Form4"; });
                    EXPECT_EQ(focused(), "RadioButton13") << "row 7's ja";
                    EXPECT_TRUE(focusedAccessible()->state().focused);
                    questionnaire.close();
                })
            .on("Form9", [&](Form& message) {
                EXPECT_EQ(focused(), "Button1") << "\"zurück\" has the focus";
                EXPECT_EQ(readOnOpening(message), "Kreuzen Sie bitte bei jeder Frage JA oder NEIN an !");
                EXPECT_EQ(accessible(&message)->text(QAccessible::Description), "");
                press(close);
            });
        script.start();
        clickButton(screens.Form1(), "Button4");
        EXPECT_TRUE(script.done());
    }
}

struct RowKeyCase {
    const char* name;
    Qt::Key key;  // pressed on what the case before left focused
    const char* focused;
    const char* heard;     // the focused object's name
    const char* position;  // what its row says of where it is, after the statement
    bool checked;
    const char* answers;  // rows 1 to 4 afterwards
};

/// How often `text` is carried by the focused object and the objects around it, up to its
/// window: what a screen reader may say as the focus arrives.
int timesOnTheFocusPath(const QString& text) {
    int times = 0;
    for (QAccessibleInterface* a = focusedAccessible(); a; a = a->parent()) {
        for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description})
            times += static_cast<int>(a->text(kind).count(text));
        if (a->object() == QApplication::focusWidget()->window()) break;
    }
    return times;
}

// "j" and "n" answer the focused row and go on to the next one; along the way each
// statement is carried once, by its row, with the row's place after it (heard as the focus
// enters the row, not again while it moves between the answers); whether the row is
// answered, the answer buttons' checked state says, as the focus lands on the answer.
TEST_F(ScreensTest, KeysOnTheQuestionnaireSayEachStatementOnce) {
    // clang-format off
    const RowKeyCase cases[] = {
        {"the test opens on row 1", Qt::Key_unknown, "RadioButton1", "ja", "1 von 20", false, "----"},
        {"j answers row 1 and goes on", Qt::Key_J, "RadioButton3", "ja", "2 von 20", false, "j---"},
        {"n answers row 2 and goes on", Qt::Key_N, "RadioButton5", "ja", "3 von 20", false, "jn--"},
        {"right answers nein and stays", Qt::Key_Right, "RadioButton6", "nein", "3 von 20", true, "jnn-"},
        {"up lands on the answer", Qt::Key_Up, "RadioButton4", "nein", "2 von 20", true, "jnn-"},
        {"j changes an answer and goes on", Qt::Key_J, "RadioButton6", "nein", "3 von 20", true, "jjn-"},
        {"left answers ja and stays", Qt::Key_Left, "RadioButton5", "ja", "3 von 20", true, "jjj-"},
        {"down goes on to an unanswered row", Qt::Key_Down, "RadioButton7", "ja", "4 von 20", false, "jjj-"},
        {"space answers ja and stays", Qt::Key_Space, "RadioButton7", "ja", "4 von 20", true, "jjjj"},
    };
    // clang-format on
    ModalScript script;
    script.on("Form4", [&](Form& questionnaire) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            if (c.key != Qt::Key_unknown) press(c.key);
            EXPECT_EQ(focused(), c.focused);
            QAccessibleInterface* heard = focusedAccessible();
            EXPECT_EQ(heard->text(QAccessible::Name), c.heard);
            EXPECT_EQ(heard->text(QAccessible::Description), "");
            EXPECT_TRUE(
                heard->parent()->text(QAccessible::Name).endsWith(QStringLiteral(". %1.").arg(c.position)))
                << heard->parent()->text(QAccessible::Name).toStdString();
            EXPECT_EQ(heard->state().checked, c.checked);
            EXPECT_TRUE(heard->state().focused);
            const int row = (QString(c.focused).mid(11).toInt() + 1) / 2;
            EXPECT_EQ(timesOnTheFocusPath(statement(1, row)), 1);
            EXPECT_EQ(kalvorin::test_support::shownAnswers(questionnaire).substr(0, 4), c.answers);
        }
        // From the last row, "n" goes on to "&weiter"; there "j" and "n" do nothing.
        questionnaire.findChild<QRadioButton*>("RadioButton39")->setFocus(Qt::OtherFocusReason);
        press(Qt::Key_N);
        EXPECT_EQ(focused(), "Button1");
        EXPECT_EQ(focusedAccessible()->text(QAccessible::Name), "weiter");
        EXPECT_EQ(timesOnTheFocusPath(statement(1, 20)), 0);
        press(Qt::Key_J);
        EXPECT_EQ(focused(), "Button1");
        EXPECT_EQ(kalvorin::test_support::shownAnswers(questionnaire).substr(16), "---n");
        questionnaire.close();
    });
    script.start();
    clickButton(screens.Form1(), "Button4");
    EXPECT_TRUE(script.done());
}

struct ResultsKeyCase {
    Qt::Key key;
    const char* focused;
    QAccessible::Role role;
    QString heard;
};

// The results are read line by line as the screen opens, and Tab goes through them: the
// heading, each line, then the two buttons.
TEST_F(ScreensTest, TheResultsCanBeGoneThroughLineByLine) {
    QStringList lines;
    ModalScript script;
    script
        .on("Form4",
            [&](Form& questionnaire) {
                for (int page = 1; page <= 4; ++page) {
                    answerAllBut(questionnaire);
                    clickButton(questionnaire, "Button1");
                }
            })
        .on("Form8", [&](Form& results) {
            lines = kalvorin::test_support::resultLines(screens.Form8());
            ASSERT_EQ(lines.size(), 4);
            // The heading has the focus and shows it from the opening, in the classic navy.
            QWidget* heading = results.control("ReadingStop1");
            ASSERT_NE(heading, nullptr);
            EXPECT_TRUE(heading->hasFocus());
            QImage drawn(heading->size(), QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            heading->render(&drawn, {}, {}, QWidget::RenderFlags());
            EXPECT_EQ(drawn.pixelColor(0, heading->height() / 2), QColor(0x00, 0x00, 0x80));
            EXPECT_EQ(
                readOnOpening(results),
                "Sie sind: " + lines[0] + ". " + lines[1] + ". " + lines[2] + ". " + lines[3] + ". " +
                    "Notieren Sie sich bitte das Ergebnis, da es weder gespeichert noch ausgedruckt "
                    "werden kann. Das Temperament kann sich mit der Zeit ändern. Machen Sie diesen Test "
                    "doch irgendwann wieder und vergleichen Sie die Ergebnisse miteinander.");
            const ResultsKeyCase cases[] = {
                {Qt::Key_unknown, "ReadingStop1", QAccessible::Heading, "Ergebnis"},
                {Qt::Key_Tab, "ReadingStop2", QAccessible::Paragraph, lines[0] + "."},
                {Qt::Key_Tab, "ReadingStop3", QAccessible::Paragraph, lines[1] + "."},
                {Qt::Key_Tab, "ReadingStop4", QAccessible::Paragraph, lines[2] + "."},
                {Qt::Key_Tab, "ReadingStop5", QAccessible::Paragraph, lines[3] + "."},
                {Qt::Key_Tab, "Button1", QAccessible::Button, "Stärken + Schwächen"},
                {Qt::Key_Tab, "Button2", QAccessible::Button, "beenden"},
                {Qt::Key_Tab, "ReadingStop1", QAccessible::Heading, "Ergebnis"},
                {Qt::Key_Backtab, "Button2", QAccessible::Button, "beenden"},
            };
            for (const auto& c : cases) {
                SCOPED_TRACE(c.focused);
                if (c.key != Qt::Key_unknown) press(c.key);
                EXPECT_EQ(focused(), c.focused);
                QAccessibleInterface* heard = focusedAccessible();
                EXPECT_EQ(heard->role(), c.role);
                EXPECT_EQ(heard->text(QAccessible::Name), c.heard);
                EXPECT_TRUE(heard->state().focused);
            }
            results.close();
        });
    script.start();
    clickButton(screens.Form1(), "Button4");
    EXPECT_TRUE(script.done());
}

// Titles are headings; the main screen is the program's main window, the others dialogs;
// everything is said to be German.
TEST_F(ScreensTest, HeadingsWindowsAndLanguageAreWhatTheyAre) {
    const std::pair<QWidget*, const char*> headings[] = {
        {screens.Form3().control("Label1"), "Die 4 Temperamente"},
        {screens.Form8().control("ReadingStop1"), "Ergebnis"},
    };
    for (const auto& [widget, name] : headings) {
        SCOPED_TRACE(name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(accessible(widget)->role(), QAccessible::Heading);
        EXPECT_EQ(accessible(widget)->text(QAccessible::Name), name);
    }
    for (Form* form : screens.forms()) {
        SCOPED_TRACE(form->objectName().toStdString());
        const QAccessible::Role role = accessible(form)->role();
        // Windows that are read as they open, and not again on the way back to them.
        if (form == &screens.Form1() || form == &screens.Form3() || form == &screens.Form4() ||
            form == &screens.Form8())
            EXPECT_EQ(role, QAccessible::Window);
        else
            EXPECT_TRUE(role == QAccessible::Dialog || role == QAccessible::AlertMessage);
    }
    // Qt answers a screen reader's question for the program's language with the default locale.
    EXPECT_EQ(QLocale().name(), "de_DE");
}

struct OpeningCase {
    const char* form;
    const char* button;  // on the main screen
    std::vector<QString> heard;
};

// What a window shows reaches the listener as it opens: the main screen says the program's
// name and what it is, the about box its address lines, the overview its example.
TEST_F(ScreensTest, WhatAWindowShowsIsReadAsItOpens) {
    const QString address = QString::fromUtf8(settings::PublisherAddress);
    const OpeningCase cases[] = {
        {"Form1", nullptr, {"Willkommen! Hiermit können Sie rausfinden welches Temperament Sie haben."}},
        {"Form2",
         "Button3",
         {"Sie können es von meiner Homepage " + address + " kostenlos downloaden.",
          "mailen : " + QString::fromUtf8(settings::ContactEmail)}},
        {"Form3",
         "Button5",
         {"Zum Beispiel : 55 % sanguinisch, 40 % melancholisch, 78 % cholerisch, 50 % phlegmatisch",
          "Achsen eines Koordinatensystems bestimmen"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const auto check = [&](Form& form) {
            const QString heard = readOnOpening(form);
            for (const QString& part : c.heard) EXPECT_TRUE(heard.contains(part)) << heard.toStdString();
        };
        if (!c.button) {
            check(screens.Form1());
            EXPECT_TRUE(
                accessible(&screens.Form1())->text(QAccessible::Description).startsWith("Willkommen!"));
            continue;
        }
        ModalScript script;
        script.on(c.form, [&](Form& form) {
            check(form);
            form.close();
        });
        script.start();
        clickButton(screens.Form1(), c.button);
        EXPECT_TRUE(script.done());
    }
}

// The focused row wears a frame in the focus colour from the first key on; "&weiter"
// is framed only when it has the focus and no longer wears the default button's look, and
// Enter on a row still presses it.
TEST_F(ScreensTest, TheFocusIsVisibleInTheQuestionnaire) {
    bool messaged = false;
    ModalScript script;
    script
        .on("Form4",
            [&](Form& questionnaire) {
                auto* ring = questionnaire.findChild<QFocusFrame*>();
                ASSERT_NE(ring, nullptr);
                auto* next = questionnaire.findChild<QPushButton*>("Button1");
                const auto ringed = [&](const char* name) {
                    auto* target = questionnaire.findChild<QWidget*>(name);
                    return ring->isVisible() && ring->widget() == target &&
                           ring->geometry().contains(target->geometry()) &&
                           ring->geometry() != target->geometry();
                };
                const std::pair<Qt::Key, const char*> keys[] = {
                    {Qt::Key_Down, "GroupBox2"}, {Qt::Key_Right, "GroupBox2"}, {Qt::Key_Tab, "GroupBox3"},
                    {Qt::Key_Up, "GroupBox2"},   {Qt::Key_Up, "GroupBox1"},    {Qt::Key_Backtab, "Button1"},
                    {Qt::Key_Tab, "GroupBox1"}};
                for (const auto& [key, expected] : keys) {
                    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
                    press(key);
                    EXPECT_TRUE(ringed(expected))
                        << "ring around " << ring->widget()->objectName().toStdString();
                    EXPECT_FALSE(next->isDefault()) << "\"weiter\" looks like the default button";
                }
                press(Qt::Key_Return);
                EXPECT_TRUE(messaged) << "Enter on a row presses \"weiter\"";
                questionnaire.close();
            })
        .on("Form9", [&](Form& message) {
            messaged = true;
            message.close();
        });
    script.start();
    clickButton(screens.Form1(), "Button4");
    EXPECT_TRUE(script.done());
}

// Escape leaves the results on screen; "beenden" closes them.
TEST_F(ScreensTest, EscapeKeepsTheResults) {
    ModalScript script;
    script
        .on("Form4",
            [&](Form& questionnaire) {
                for (int page = 1; page <= 4; ++page) {
                    answerAllBut(questionnaire);
                    clickButton(questionnaire, "Button1");
                }
            })
        .on("Form8", [&](Form& results) {
            press(Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_TRUE(results.isVisible());
            EXPECT_EQ(activeModalName(), "Form8");
            clickButton(results, "Button2");
            EXPECT_FALSE(results.isVisible());
        });
    script.start();
    clickButton(screens.Form1(), "Button4");
    EXPECT_TRUE(script.done());
    EXPECT_EQ(activeModalName(), "");
}

// Each window is named for what it is, not by its caption with the web address in it.
TEST_F(ScreensTest, EachWindowHasAShortName) {
    const std::pair<const char*, const char*> names[] = {
        {"Form1", "Der Kalvorin"},   {"Form2", "Über den Kalvorin"}, {"Form3", "Die 4 Temperamente"},
        {"Form4", "Fragebogen"},     {"Form8", "Ergebnis"},          {"Form9", "Mitteilung"},
        {"Form10", "Sanguiniker"},   {"Form11", "Choleriker"},       {"Form12", "Phlegmatiker"},
        {"Form13", "Melancholiker"},
    };
    for (Form* form : screens.forms()) {
        const auto name = std::find_if(std::begin(names), std::end(names),
                                       [form](const auto& n) { return form->objectName() == n.first; });
        ASSERT_NE(name, std::end(names)) << form->objectName().toStdString();
        EXPECT_EQ(accessible(form)->text(QAccessible::Name), QString::fromUtf8(name->second))
            << form->objectName().toStdString();
    }
}

// A screen's long text is read as it opens, not again when a screen opened over it closes;
// the next opening reads it again.
TEST_F(ScreensTest, ALongTextIsReadOnOpeningNotOnReturn) {
    const auto heard = [](Form& form) { return accessible(&form)->text(QAccessible::Description); };
    EXPECT_TRUE(heard(screens.Form1()).startsWith("Willkommen!"));
    QStringList steps;
    ModalScript script;
    script
        .on("Form3",
            [&](Form& overview) {
                steps << "overview opens: " + heard(overview).left(15);
                clickButton(overview, "Button1");
                steps << "back from the profile: " + heard(overview).left(15);
                overview.close();
            })
        .on("Form10", [&](Form& profile) { profile.close(); })
        .on("Form3", [&](Form& overview) {
            steps << "overview opens again: " + heard(overview).left(15);
            overview.close();
        });
    script.start();
    clickButton(screens.Form1(), "Button5");
    clickButton(screens.Form1(), "Button5");
    EXPECT_TRUE(script.done());
    EXPECT_EQ(steps, QStringList({"overview opens: Es gibt 4 versc",
                                  "back from the profile: ", "overview opens again: Es gibt 4 versc"}));
    EXPECT_EQ(heard(screens.Form1()), "") << "the main screen's welcome, once read";
    EXPECT_TRUE(screens.Form1().control("Label2")->accessibleName().startsWith("Willkommen! Hiermit"))
        << "and there to read on request";
}

}  // namespace
