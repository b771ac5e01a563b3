// Keys typed faster than screens open and close, as a window system hands them over: all of
// them queued at once for the window that had the keyboard when they were typed (the main
// screen), before the program has acted on the first. Each must reach the screen that is in
// front when its turn comes, in order, through the program's own input route.
#include "screens_fixture.h"

#include "questionnaire_driver.h"

#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qwindowsysteminterface.h>
#include <QKeyEvent>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include <set>
#include <string>
#include <vector>

using namespace kit;

namespace {

using kalvorin::test_support::resultLines;

struct TypedKey {
    Qt::Key key;
    bool alt;
};

// A key sequence as written in the tests of the real windows: "alt+t", "Return", "Escape", or
// one letter.
std::vector<TypedKey> parse(const std::vector<std::string>& keys) {
    std::vector<TypedKey> typed;
    for (std::string key : keys) {
        const bool alt = key.rfind("alt+", 0) == 0;
        if (alt) key = key.substr(4);
        if (key == "Return")
            typed.push_back({Qt::Key_Return, alt});
        else if (key == "Escape")
            typed.push_back({Qt::Key_Escape, alt});
        else if (key.at(0) >= '0' && key.at(0) <= '9')
            typed.push_back({static_cast<Qt::Key>(Qt::Key_0 + (key.at(0) - '0')), alt});
        else
            typed.push_back({static_cast<Qt::Key>(Qt::Key_A + (key.at(0) - 'a')), alt});
    }
    return typed;
}

// Queues every press and release for `window`, each with a time stamp and scan code of its own,
// as the window system delivers keys typed in one go.
void typeInOneGo(QWindow* window, const std::vector<std::string>& keys) {
    ulong time = 1000;
    quint32 scanCode = 9;
    const auto queue = [&](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QWindowSystemInterface::handleExtendedKeyEvent(window, ++time, type, key, modifiers,
                                                       ++scanCode % 200 + 9, 0, 0, text);
    };
    for (const TypedKey& k : parse(keys)) {
        const Qt::KeyboardModifiers modifiers = k.alt ? Qt::AltModifier : Qt::NoModifier;
        QString text;
        if (k.key == Qt::Key_Return)
            text = QStringLiteral("\r");
        else if (k.key == Qt::Key_Escape)
            text = QString(QChar(0x1b));
        else if (!k.alt)
            text = QString(QChar(u'a' + (k.key - Qt::Key_A)));  // letters only, here
        if (k.alt) queue(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier, {});
        queue(QEvent::KeyPress, k.key, modifiers, text);
        queue(QEvent::KeyRelease, k.key, modifiers, text);
        if (k.alt) queue(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier, {});
    }
}

// The whole test across the message: Alt+T, nineteen answers, Return (the message opens),
// Return (it closes), the twentieth answer, Return, then pages 2 to 4: 87 keys.
std::vector<std::string> wholeTestAcrossTheMessage() {
    const char* pages[] = {"jnnjjjjjnnnjjjjjjnjj", "jnjjjjnjnjjjjnnjjnnn", "njjjjjnjnnnnnjnjjjjj",
                           "jjnjnjnnnnnjjnnnjjnj"};
    std::vector<std::string> keys{"alt+t"};
    for (int page = 0; page < 4; ++page) {
        for (int row = 0; row < 20; ++row) {
            if (page == 0 && row == 19) keys.insert(keys.end(), {"Return", "Return"});
            keys.push_back(std::string(1, pages[page][row]));
        }
        keys.push_back("Return");
    }
    return keys;
}

TEST_F(ScreensTest, AWholeTestTypedInOneGoReachesTheResultOfItsAnswers) {
    const auto keys = wholeTestAcrossTheMessage();
    ASSERT_EQ(keys.size(), 87u);
    QStringList lines;
    ModalScript script;
    script.on("Form8", [&](Form& results) {
        lines = resultLines(static_cast<TForm8&>(results));
        results.Close();
    });
    script.start();
    typeInOneGo(screens.Form1().windowHandle(), keys);
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.done() && !screens.Form4().isVisible(); }, 120000))
        << "the result never opened; the questionnaire is on page "
        << screens.Form4().control<QLabel>("Label22")->text().toStdString();
    EXPECT_EQ(lines, QStringList(
                         {"14 % phlegmatisch", "42 % sanguinisch", "14 % cholerisch", "99 % melancholisch"}));
}

// Counts the keys Qt has handed out in full: each typed key ends with one release (Alt plus a
// letter with two), and a release is told apart from another by its time stamp.
class ReleaseCounter : public QObject {
public:
    ReleaseCounter() { qApp->installEventFilter(this); }
    std::size_t count() const { return seen_.size(); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease) seen_.insert(static_cast<QKeyEvent*>(event)->timestamp());
        return false;
    }

private:
    std::set<quint64> seen_;
};

TEST_F(ScreensTest, KeysTypedWhileScreensCloseReachTheScreenUnderThem) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        const char* endsOn;  // the screen in front after the last key
    };
    const Case cases[] = {
        {"Escape Escape alt+t from a profile", {"alt+4", "alt+s", "Escape", "Escape", "alt+t"}, "Form4"},
        {"a walk through the screens",
         {"alt+4", "alt+s", "Escape", "alt+m", "Escape", "alt+p", "Escape", "alt+c", "Escape", "Escape",
          "alt+c", "Escape", "alt+t", "Return", "Return", "Escape", "alt+4", "alt+e", "alt+c"},
         "Form2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t releases = 0;
        for (const std::string& key : c.keys) releases += key.rfind("alt+", 0) == 0 ? 2 : 1;
        const ReleaseCounter counter;
        QString front;
        // Once every key has been handled, the screen in front is noted and closed; the check
        // runs inside whichever screen's event loop is running then.
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (counter.count() < releases || !front.isEmpty()) return;
            auto* modal = qobject_cast<Form*>(QApplication::activeModalWidget());
            front = modal ? modal->objectName() : QStringLiteral("none");
            if (modal) QTimer::singleShot(0, modal, [modal] { modal->Close(); });
        });
        check.start(20);
        typeInOneGo(screens.Form1().windowHandle(), c.keys);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !front.isEmpty() && Form::innermost() == &screens.Form1(); },
                                    120000))
            << "keys handled: " << counter.count() << " of " << releases;
        EXPECT_EQ(front.toStdString(), c.endsOn);
        for (Form* form : screens.forms()) {
            if (form != &screens.Form1()) {
                EXPECT_FALSE(form->isVisible()) << form->objectName().toStdString();
            }
        }
    }
}

// Two answers typed in one go, and a click made on row 1's "nein" after them: the click waits
// for the keys, so the first "j" answers row 1 and the second row 2, and the click then changes
// row 1. Had the click gone first, the focus would be on row 1 for the second "j".
TEST_F(ScreensTest, AClickMadeAfterKeysTypedInOneGoWaitsForThem) {
    std::string answers;
    ModalScript script;
    script.on("Form4", [&](Form& questionnaire) {
        QWindow* window = questionnaire.windowHandle();
        typeInOneGo(window, {"j", "j"});
        QWidget* no = kalvorin::test_support::radio(questionnaire, 2);
        // Like a person, scroll the button into view first where the screen is too small. The
        // window system speaks in the screen's own pixels.
        kalvorin::test_support::scrollIntoView(*no);
        const QPointF local = no->mapTo(&questionnaire, no->rect().center());
        const QPointF at = QHighDpi::toNativeLocalPosition(local, window);
        const QPointF global = QHighDpi::toNativeGlobalPosition(window->mapToGlobal(local), window);
        QWindowSystemInterface::handleMouseEvent(window, 5000, at, global, Qt::LeftButton, Qt::LeftButton,
                                                 QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent(window, 5001, at, global, Qt::NoButton, Qt::LeftButton,
                                                 QEvent::MouseButtonRelease);
        // Within a minute (a loaded machine is slow); the wait ends as soon as it is done.
        (void)QTest::qWaitFor(
            [&] { return kalvorin::test_support::shownAnswers(questionnaire).substr(0, 2) == "nj"; }, 10000);
        answers = kalvorin::test_support::shownAnswers(questionnaire).substr(0, 4);
        questionnaire.close();
    });
    script.start();
    clickButton(screens.Form1(), "Button4");
    ASSERT_TRUE(script.done());
    EXPECT_EQ(answers, "nj--");
}

}  // namespace
