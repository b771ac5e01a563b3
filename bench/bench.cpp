// The benchmark: the program's start-up and footprint side by side with the least Qt
// Widgets program that shows one window, and in-process timings of building the screen set,
// decoding the pictures and flipping a questionnaire page. Medians throughout.
//
// Usage: kalvorin_bench [--spawns N] [--reps N] [--smoke]
//   --spawns  start-ups of each probe, alternating (default 30)
//   --reps    repetitions of each in-process measurement (default 50)
//   --smoke   run everything once and do not judge the targets (for the test suite)
// Exit status 1 when a target is missed (not with --smoke).
#include "jpeg_decoder.h"
#include "main_screen.h"
#include "private_runtime_dir.h"
#include "questionnaire_driver.h"
#include "questionnaire_screen.h"
#include "screen_set.h"
#include "start_up.h"

#include <QApplication>
#include <QDirIterator>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kit;

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Spawn {
    double wallMs;
    double peakMb;
};

// Starts a probe, waits for it to end, and returns its wall time and peak resident memory.
Spawn spawnOnce(const std::string& path) {
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    const auto start = Clock::now();
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "kalvorin_bench: cannot start %s\n", path.c_str());
        std::exit(2);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "kalvorin_bench: %s did not end cleanly\n", path.c_str());
        std::exit(2);
    }
    return {millisecondsSince(start), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// A target a measure must meet: at most `limit`, or below it when `strict`.
struct Target {
    double limit;
    bool strict;

    bool metBy(double value) const { return strict ? value < limit : value <= limit; }
    std::string text() const {
        char number[32];
        std::snprintf(number, sizeof number, "%g", limit);
        return (strict ? "< " : "<= ") + std::string(number);
    }
};

// The targets this program holds itself to.
constexpr Target kStartUpRatio{1.3, false};    // start-up time, program / one-window baseline
constexpr Target kExtraMemoryMb{10.0, false};  // peak memory above the baseline
constexpr Target kDecodeAllMs{5.0, true};      // decoding the 24 pictures
constexpr Target kPageFlipMs{2.0, true};       // one page flip, painted

struct Row {
    std::string what;
    double value;
    std::string unit;
    std::optional<Target> target;
};

bool judge = true;
std::vector<Row> rows;

void report(std::string what, double value, std::string unit, std::optional<Target> target = std::nullopt) {
    rows.push_back({std::move(what), value, std::move(unit), target});
}

// Times `work` `reps` times after `prepare` (untimed) each time; the first, cold, run apart.
std::pair<double, double> timeIt(int reps, const std::function<void()>& prepare,
                                 const std::function<void()>& work) {
    std::vector<double> samples;
    for (int i = 0; i < reps; ++i) {
        prepare();
        const auto start = Clock::now();
        work();
        samples.push_back(millisecondsSince(start));
    }
    const double cold = samples.front();
    if (samples.size() > 1) samples.erase(samples.begin());
    return {cold, median(samples)};
}

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

int main(int argc, char* argv[]) {
    const PrivateRuntimeDir runtime;  // also for the probes it starts
    int spawns = 30;
    int reps = 50;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--spawns") && i + 1 < argc) {
            spawns = std::max(1, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--reps") && i + 1 < argc) {
            reps = std::max(2, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--smoke")) {
            spawns = 1;
            reps = 2;
            judge = false;
        } else {
            std::fprintf(stderr, "usage: kalvorin_bench [--spawns N] [--reps N] [--smoke]\n");
            return 2;
        }
    }

    // ---- start-up and peak memory: separate processes, alternating, so that both see the
    // same state of the machine and of the file cache ----
    const auto here = std::filesystem::canonical("/proc/self/exe").parent_path();
    const std::string program = (here / "kalvorin_startup").string();
    const std::string baseline = (here / "baseline_startup").string();
    spawnOnce(program);  // warm the file cache for both
    spawnOnce(baseline);
    std::vector<double> programMs, baselineMs, programMb, baselineMb;
    for (int i = 0; i < spawns; ++i) {
        const Spawn b = spawnOnce(baseline);
        const Spawn p = spawnOnce(program);
        baselineMs.push_back(b.wallMs);
        baselineMb.push_back(b.peakMb);
        programMs.push_back(p.wallMs);
        programMb.push_back(p.peakMb);
    }
    const double startRatio = median(programMs) / median(baselineMs);
    const double extraMb = median(programMb) - median(baselineMb);
    report("start-up to the window shown, baseline", median(baselineMs), "ms");
    report("start-up to the main screen shown, program", median(programMs), "ms");
    report("start-up, program / baseline", startRatio, "x", kStartUpRatio);
    report("peak memory, baseline", median(baselineMb), "MB");
    report("peak memory, program", median(programMb), "MB");
    report("peak memory, program - baseline", extraMb, "MB", kExtraMemoryMb);

    // ---- in-process ----
    const auto app = startApplication(argc, argv);

    // Building the screen set: the first build in a process pays for the font database.
    {
        const auto nothing = [] {};
        const auto build = [] { ScreenSet screens; };
        const auto [cold, warm] = timeIt(reps, nothing, build);
        report("building the screen set, first in the process", cold, "ms");
        report("building the screen set, again", warm, "ms");
    }

    // Decoding all 24 pictures from the resources, in the 1x renderings a screen at scale 1 draws.
    {
        QStringList pictures;
        QDirIterator it(QStringLiteral(":/pictures"), {QStringLiteral("*.jpg")});
        while (it.hasNext())
            if (const QString path = it.next(); !path.endsWith(QLatin1String("@2x.jpg"))) pictures << path;
        if (pictures.size() != 24) {
            std::fprintf(stderr, "kalvorin_bench: %lld pictures in the resources, not 24\n",
                         static_cast<long long>(pictures.size()));
            return 2;
        }
        const auto [cold, warm] = timeIt(
            reps, [] {},
            [&] {
                for (const auto& path : pictures)
                    if (loadJpegResource(path).isNull()) std::exit(3);
            });
        report("decoding all 24 pictures, first", cold, "ms");
        report("decoding all 24 pictures", warm, "ms", kDecodeAllMs);
    }

    // One page flip: answering the twenty rows and pressing "&weiter" on the shown
    // questionnaire, until the new page is painted. Pages 1 to 4, over fresh screen sets.
    {
        std::vector<double> flips;
        const int sets = std::max(1, reps / 3);
        for (int s = 0; s < sets; ++s) {
            ScreenSet screens;
            screens.Form1().show();
            TForm4& questionnaire = screens.Form4();
            questionnaire.show();  // as ShowModal shows it, without the nested event loop
            settle();
            auto* next = questionnaire.control<QPushButton>("Button1");
            for (int page = 1; page < 4; ++page) {
                const auto start = Clock::now();
                kalvorin::test_support::answerPage(questionnaire, "jnjnjnjnjnjnjnjnjnjn");
                next->click();
                QApplication::processEvents();  // paints what changed
                flips.push_back(millisecondsSince(start));
                if (questionnaire.run().currentPage() != page + 1) {
                    std::fprintf(stderr, "kalvorin_bench: the page did not flip\n");
                    return 2;
                }
            }
            questionnaire.hide();
            screens.Form1().hide();
            settle();
        }
        const double flip = median(flips);
        report("one page flip (20 answers, \"&weiter\", paint)", flip, "ms", kPageFlipMs);
    }

    std::printf("platform: %s, %d start-ups of each probe, %d repetitions in process\n\n",
                qPrintable(QGuiApplication::platformName()), spawns, reps);
    std::printf("| measure | median | target | |\n|---|---:|---|---|\n");
    bool allMet = true;
    for (const auto& row : rows) {
        const bool met = !row.target || row.target->metBy(row.value);
        const char* verdict = !row.target ? "" : met ? "met" : "MISSED";
        std::printf("| %s | %.2f %s | %s | %s |\n", row.what.c_str(), row.value, row.unit.c_str(),
                    row.target ? row.target->text().c_str() : "", verdict);
        allMet = allMet && met;
    }
    return judge && !allMet ? 1 : 0;
}
