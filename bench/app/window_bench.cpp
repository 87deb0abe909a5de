// The main window's cost beside a bare Qt window and beside merely showing the results.
//
// Start-up: a child process of this program that creates the application object and TForm1,
// shows it, processes events until it is exposed and exits, beside a child that does the same
// with a QWidget of the same client size; timed from launch to exit. The same children report
// their peak resident size (VmHWM): the peak-memory benchmarks' "time" is that size in kB, read
// as microseconds, so that the ratio table compares memory the same way. Creating the window
// again inside a running program is measured as well, without a target: there the bare widget
// costs next to nothing and the ratio says little about what a user waits for.
// Solve: a full 20 x 20 sheet solved through the window (cells in the view's model, results
// written back and drawn), beside writing the same 441 result texts and 21 lines straight into
// the sheet's model and the text box.
// Steps: the Steps window opened on a solved 20 x 20 system of 15-digit decimals, from the call
// until its first screen is drawn (the elimination worked, written and laid out), rotating over
// several systems; a limit on the median of the thread's CPU time, which on a shared machine is
// what the window costs rather than how long the others made it wait.

#include "app/desktop/desktop_settings.h"
#include "app/ports/engine_ports.h"
#include "app/steps/steps_window.h"
#include "app/vcl/tapplication.h"
#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/window/tform1.h"
#include "engine/equation_model.h"
#include "engine/error_text.h"
#include "engine/gauss_jordan.h"
#include "engine/number_text.h"
#include "memory_probe.h"
#include "ratio_report.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int clientWidth = 499;
constexpr int clientHeight = 324;
constexpr int size = 20;

void waitUntilExposed(QWidget& window) {
    window.show();
    while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QApplication::processEvents();
}

void CreateMainWindowAgain(benchmark::State& state) {
    for (auto _ : state) {
        auto window = std::make_unique<app::TForm1>();
        waitUntilExposed(*window);
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void CreateBareWindowAgain(benchmark::State& state) {
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(clientWidth, clientHeight);
        waitUntilExposed(*window);
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// A probe of one start-up (memory_probe.h), timed from its launch to its exit.
void measureStartUp(benchmark::State& state, const char* which) {
    for (auto _ : state) {
        const bench::ProbeRun run = bench::runProbe(which);
        if (run.kilobytes <= 0) {
            state.SkipWithError("the start-up probe failed");
            return;
        }
        state.SetIterationTime(run.seconds);
    }
}

void StartUpProgramMainWindow(benchmark::State& state) {
    measureStartUp(state, "form");
}

void StartUpProgramBareWindow(benchmark::State& state) {
    measureStartUp(state, "bare");
}

void StartUpProgramOneLabel(benchmark::State& state) {
    measureStartUp(state, "label");
}

void PeakMemoryOneLabel(benchmark::State& state) {
    bench::measurePeakMemory(state, "label");
}

void PeakMemoryMainWindow(benchmark::State& state) {
    bench::measurePeakMemory(state, "form");
}

void PeakMemoryBareWindow(benchmark::State& state) {
    bench::measurePeakMemory(state, "bare");
}

int runMemoryProbe(int argc, char** argv, const char* which) {
    std::unique_ptr<QApplication> application;
    std::unique_ptr<QWidget> window;
    if (std::strcmp(which, "form") == 0) {
        application = std::make_unique<app::TApplication>(argc, argv, app::useDecimalSeparator,
                                                          engine::errorBoxText);
        app::installDesktopSettings();
        window = std::make_unique<app::TForm1>();
    } else {
        application = std::make_unique<QApplication>(argc, argv);
        window = std::make_unique<QWidget>();
        window->resize(clientWidth, clientHeight);
        if (std::strcmp(which, "label") == 0) {
            // The least a window that shows any text pays: the font database and one face.
            auto* label = new QLabel(QStringLiteral("Number of rows"), window.get());
            QFont font(QStringLiteral("Georgia"));
            font.setPixelSize(12);
            font.setBold(true);
            label->setFont(font);
        }
    }
    waitUntilExposed(*window);
    return bench::reportProbe(bench::peakResidentKilobytes());
}

// A regular 20 x 20 system with small integer entries, strongly diagonal.
using Texts = std::array<std::array<std::string, size + 1>, size>;

Texts systemTexts() {
    std::mt19937 random(2020);
    Texts texts;
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c <= size; ++c) {
            const int value = static_cast<int>(random() % 19) - 9 + (c == r ? 200 : 0);
            texts[r][c] = std::to_string(value);
        }
    }
    return texts;
}

class SolveSheet {
public:
    SolveSheet() : input_(systemTexts()) {
        form_.upravMriezku(size, size);
        waitUntilExposed(form_);
        // What the Solve shows, for the baseline to write without computing it.
        restoreInput();
        form_.Button3Click(nullptr);
        for (int r = 1; r <= size; ++r) {
            for (int c = 0; c <= size; ++c) {
                result_[r - 1][c] = form_.StringGrid1->cell(static_cast<std::uint8_t>(c),
                                                            static_cast<std::uint8_t>(r));
            }
        }
        lines_ = form_.Memo1->lines();
    }

    void restoreInput() {
        for (int r = 1; r <= size; ++r) {
            for (int c = 0; c <= size; ++c) {
                form_.StringGrid1->setCell(static_cast<std::uint8_t>(c),
                                           static_cast<std::uint8_t>(r),
                                           QString::fromStdString(input_[r - 1][c]));
            }
        }
        QApplication::processEvents();
    }

    void solve() {
        form_.Button3Click(nullptr);
        QApplication::processEvents();
    }

    void showPrecomputedResults() {
        for (int r = 1; r <= size; ++r) {
            for (int c = 0; c <= size; ++c) {
                form_.StringGrid1->setCell(static_cast<std::uint8_t>(c),
                                           static_cast<std::uint8_t>(r), result_[r - 1][c]);
            }
        }
        form_.Memo1->clearLines();
        for (const QString& line : lines_) {
            form_.Memo1->addLine(line);
        }
        QApplication::processEvents();
    }

    int shownLines() const { return static_cast<int>(form_.Memo1->lines().size()); }

private:
    app::TForm1 form_;
    Texts input_;
    std::array<std::array<QString, size + 1>, size> result_;
    QStringList lines_;
};

// Made on first use and destroyed before the application object, which its window needs.
std::unique_ptr<SolveSheet> sharedSheet;

SolveSheet& solveSheet() {
    if (!sharedSheet) {
        sharedSheet = std::make_unique<SolveSheet>();
    }
    return *sharedSheet;
}

void Solve20x20ThroughWindow(benchmark::State& state) {
    SolveSheet& sheet = solveSheet();
    for (auto _ : state) {
        state.PauseTiming();
        sheet.restoreInput();
        state.ResumeTiming();
        sheet.solve();
    }
    if (sheet.shownLines() != size + 1) {
        state.SkipWithError("the Solve did not list 20 values");
    }
}

void Show20x20ResultsDirectly(benchmark::State& state) {
    SolveSheet& sheet = solveSheet();
    for (auto _ : state) {
        state.PauseTiming();
        sheet.restoreInput();
        state.ResumeTiming();
        sheet.showPrecomputedResults();
    }
}

// Systems of 15 significant digits, the point after one to three of them, and either sign.
Texts decimalTexts(unsigned seed) {
    std::mt19937_64 random(seed);
    Texts texts;
    for (auto& row : texts) {
        for (std::string& text : row) {
            const unsigned long long digits = 100000000000000ULL + random() % 900000000000000ULL;
            const int whole = 1 + static_cast<int>(random() % 3);
            unsigned long long scale = 1;
            for (int i = whole; i < 15; ++i) {
                scale *= 10;
            }
            std::array<char, 24> buffer{};
            std::snprintf(buffer.data(), buffer.size(), "%s%llu.%0*llu",
                          random() % 2 == 0 ? "-" : "", digits / scale, 15 - whole, digits % scale);
            text = buffer.data();
        }
    }
    return texts;
}

class StepsSheet {
public:
    StepsSheet() {
        for (unsigned seed = 0; seed < inputs_.size(); ++seed) {
            inputs_[seed] = decimalTexts(1500 + seed);
        }
        form_.upravMriezku(size, size);
        waitUntilExposed(form_);
    }

    // Solves the next system with the Steps window closed.
    void solveNext() {
        form_.Steps->hide();
        const Texts& input = inputs_[next_++ % inputs_.size()];
        for (int r = 1; r <= size; ++r) {
            for (int c = 0; c <= size; ++c) {
                form_.StringGrid1->setCell(static_cast<std::uint8_t>(c),
                                           static_cast<std::uint8_t>(r),
                                           QString::fromStdString(input[r - 1][c]));
            }
        }
        form_.Button3Click(nullptr);
        QApplication::processEvents();
    }

    // Opens the window and draws its first screen.
    void openSteps() {
        form_.showSteps();
        waitUntilExposed(*form_.Steps);
        form_.Steps->repaint();
    }

    bool showsSteps() const { return form_.Steps->shownSteps().size() > 1000; }

private:
    app::TForm1 form_;
    std::array<Texts, 4> inputs_;
    std::size_t next_ = 0;
};

std::unique_ptr<StepsSheet> sharedStepsSheet;

void StepsWindowFirstScreen20x20Decimals(benchmark::State& state) {
    if (!sharedStepsSheet) {
        sharedStepsSheet = std::make_unique<StepsSheet>();
    }
    StepsSheet& sheet = *sharedStepsSheet;
    for (auto _ : state) {
        state.PauseTiming();
        sheet.solveNext();
        state.ResumeTiming();
        sheet.openSteps();
    }
    if (!sheet.showsSteps()) {
        state.SkipWithError("the Steps window showed no steps");
    }
}

BENCHMARK(StartUpProgramMainWindow)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUpProgramBareWindow)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUpProgramOneLabel)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateMainWindowAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateBareWindowAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakMemoryMainWindow)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakMemoryBareWindow)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakMemoryOneLabel)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(Solve20x20ThroughWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(Show20x20ResultsDirectly)->Unit(benchmark::kMicrosecond);
BENCHMARK(StepsWindowFirstScreen20x20Decimals)->Iterations(8)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (const char* probed = bench::memoryProbeAsked(argc, argv)) {
        return runMemoryProbe(argc, argv, probed);
    }
    const app::TApplication application(argc, argv, app::useDecimalSeparator, engine::errorBoxText);
    app::installDesktopSettings();
    engine::decimalSeparator = '.';
    const int status = bench::runWithRatios(
        argc, argv,
        {
            {"StartUpProgramMainWindow/iterations:3/manual_time",
             "StartUpProgramBareWindow/iterations:3/manual_time", 1.25},
            {"PeakMemoryMainWindow/iterations:2/manual_time",
             "PeakMemoryBareWindow/iterations:2/manual_time", 1.2, bench::Clock::wall,
             bench::Measure::memory},
            {"Solve20x20ThroughWindow", "Show20x20ResultsDirectly", 1.5},
            // For context: the same window beside one that shows a single
            // label, which already loads the font machinery.
            {"StartUpProgramMainWindow/iterations:3/manual_time",
             "StartUpProgramOneLabel/iterations:3/manual_time", 0},
            {"PeakMemoryMainWindow/iterations:2/manual_time",
             "PeakMemoryOneLabel/iterations:2/manual_time", 0, bench::Clock::wall,
             bench::Measure::memory},
            {"StartUpProgramOneLabel/iterations:3/manual_time",
             "StartUpProgramBareWindow/iterations:3/manual_time", 0},
            {"PeakMemoryOneLabel/iterations:2/manual_time",
             "PeakMemoryBareWindow/iterations:2/manual_time", 0, bench::Clock::wall,
             bench::Measure::memory},
        },
        {{"StepsWindowFirstScreen20x20Decimals/iterations:8", 200.0, bench::Clock::threadCpu}});
    sharedSheet.reset();
    sharedStepsSheet.reset();
    return status;
}
