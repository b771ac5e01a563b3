// Renders every screen of the program to a PNG, as it appears in a real window: the
// pictures for the README and for looking at a change. Usage: kalvorin_gallery OUTPUT_DIR
// [SCHEME], where SCHEME is a desktop colour scheme to render in, set as a desktop theme
// such as qt6ct sets it: breeze-dark, white-on-black, black-on-white or yellow-on-black.
#include "main_screen.h"
#include "message_screen.h"
#include "private_runtime_dir.h"
#include "questionnaire_driver.h"
#include "questionnaire_screen.h"
#include "results_screen.h"
#include "screen_set.h"
#include "start_up.h"

#include "about_box.h"
#include "colours.h"
#include "overview_screen.h"
#include "profile_screen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPalette>
#include <QRadioButton>
#include <QTextStream>

#include <optional>

using namespace kit;

namespace {

void settle(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool save(QWidget& screen, const QDir& dir, const QString& name) {
    screen.show();
    screen.raise();
    settle(300);
    const QString path = dir.filePath(name + ".png");
    const bool ok = screen.grab().save(path);
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << '\n';
    if (screen.objectName() != "Form1") screen.hide();
    return ok;
}

// A desktop colour scheme with every role given, as colour-scheme files give them.
QPalette scheme(QRgb window, QRgb text, QRgb base, QRgb highlight, QRgb highlightedText, QRgb dark) {
    const QColor w = QColor::fromRgb(window);
    QPalette palette(QColor::fromRgb(text), w, w.lighter(130), QColor::fromRgb(dark), w.darker(120),
                     QColor::fromRgb(text), Qt::white, QColor::fromRgb(base), w);
    palette.setColor(QPalette::ButtonText, QColor::fromRgb(text));
    palette.setColor(QPalette::Highlight, QColor::fromRgb(highlight));
    palette.setColor(QPalette::HighlightedText, QColor::fromRgb(highlightedText));
    return palette;
}

std::optional<QPalette> namedScheme(const QString& name) {
    if (name == "breeze-dark") return scheme(0x31363B, 0xEFF0F1, 0x232629, 0x3DAEE9, 0xEFF0F1, 0x1E2125);
    if (name == "white-on-black") return scheme(0x000000, 0xFFFFFF, 0x000000, 0x1AEBFF, 0x000000, 0xC0C0C0);
    if (name == "black-on-white") return scheme(0xFFFFFF, 0x000000, 0xFFFFFF, 0x37006E, 0xFFFFFF, 0x000000);
    if (name == "yellow-on-black") return scheme(0x000000, 0xFFFF00, 0x000000, 0xFFFF00, 0x000000, 0xC0C0C0);
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    const PrivateRuntimeDir runtime;
    const auto app = startApplication(argc, argv);
    if (argc != 2 && argc != 3) {
        QTextStream(stderr) << "usage: kalvorin_gallery OUTPUT_DIR [SCHEME]\n";
        return 2;
    }
    if (argc == 3) {
        const auto desktop = namedScheme(QString::fromLocal8Bit(argv[2]));
        if (!desktop) {
            QTextStream(stderr) << "unknown scheme " << argv[2] << '\n';
            return 2;
        }
        QApplication::setPalette(*desktop);
        takeDesktopPalette();
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) return 1;

    ScreenSet screens;
    bool ok = save(screens.Form1(), dir, "main");
    ok &= save(screens.Form2(), dir, "about");
    ok &= save(screens.Form3(), dir, "overview");

    // The questionnaire part-way through page 1.
    auto& questionnaire = screens.Form4();
    kalvorin::test_support::answerPage(questionnaire, "jnjjnnjnjjnjnn------");
    ok &= save(questionnaire, dir, "questionnaire");
    ok &= save(screens.Form9(), dir, "message");

    // Results of an example run.
    kalvorin::TestRun run;
    kalvorin::SubmitOutcome outcome;
    for (const auto page : kalvorin::test_support::kExamplePages)
        outcome = run.submitPage(kalvorin::test_support::page(page));
    screens.Form8().showResult(std::get<kalvorin::Completed>(outcome).result);
    ok &= save(screens.Form8(), dir, "results");
    ok &= save(screens.Form10(), dir, "profile_sanguine");
    ok &= save(screens.Form11(), dir, "profile_choleric");
    ok &= save(screens.Form12(), dir, "profile_phlegmatic");
    ok &= save(screens.Form13(), dir, "profile_melancholic");
    return ok ? 0 : 1;
}
