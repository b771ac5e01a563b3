// Renders every screen of the program to a PNG, as it appears in a real window: the
// pictures for the README and for looking at a change. Usage: kalvorin_gallery OUTPUT_DIR
#include "main_screen.h"
#include "message_screen.h"
#include "private_runtime_dir.h"
#include "questionnaire_driver.h"
#include "questionnaire_screen.h"
#include "results_screen.h"
#include "screen_set.h"
#include "start_up.h"

#include "about_box.h"
#include "overview_screen.h"
#include "profile_screen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTextStream>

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

}  // namespace

int main(int argc, char* argv[]) {
    const PrivateRuntimeDir runtime;
    const auto app = startApplication(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: kalvorin_gallery OUTPUT_DIR\n";
        return 2;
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
