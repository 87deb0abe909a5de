// Random sequences of the window's commands, through the keys, clicks and hooks a user's input
// takes, with the whole window checked after each (command_run.h, command_checks.h,
// solve_check.h, history_model.h). A sequence that breaks a rule is shrunk to a 1-minimal list
// of commands and printed with its seed.
//
// GJ_RANDOM_SEED sets the first sequence's seed (sequence i has seed + i) and
// GJ_RANDOM_SEQUENCES how many sequences run; the shards share them out. A printed failure
// gives the one-sequence command that replays it.

#include "app/window/tform1.h"
#include "command_run.h"
#include "engine/equation_model.h"
#include "random_commands.h"
#include "shrinking.h"
#include "support/temporary_folder.h"
#include "support/test_names.h"
#include "window/window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest/QTest>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace random_commands {

namespace {

constexpr std::uint64_t fixedSeed = 16;
constexpr int fixedSequences = 200;
// So many that CI's 2,000 sequences under the sanitizers, about 50 to a shard, stay inside
// CTest's 60 s limit on a loaded machine; a failure's shrinking stops in time too.
constexpr int shards = 40;
constexpr std::chrono::seconds shrinkingEnds{45};

struct Settings {
    std::uint64_t seed = fixedSeed;
    int sequences = fixedSequences;
};

Settings settingsFromEnvironment() {
    Settings settings;
    if (const char* seed = std::getenv("GJ_RANDOM_SEED")) {
        settings.seed = std::strtoull(seed, nullptr, 10);
    }
    if (const char* sequences = std::getenv("GJ_RANDOM_SEQUENCES")) {
        settings.sequences = std::atoi(sequences);
    }
    return settings;
}

struct SequenceFailure {
    std::size_t position; // in the list run
    std::string what;
};

class RandomCommands : public WindowTest, public ::testing::WithParamInterface<int> {
protected:
    // Runs the commands at these positions on a fresh window, stopping at the first broken rule.
    std::optional<SequenceFailure> runOnFreshWindow(const std::vector<Command>& commands,
                                                    const Positions& positions);
    void report(std::uint64_t seed, const std::vector<Command>& commands,
                const SequenceFailure& failure);

private:
    void freshWindow();

    test_support::TemporaryFolder folder_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

void RandomCommands::freshWindow() {
    form.reset();
    boxes.clear();
    engine::model = engine::EquationModel{};
    QGuiApplication::clipboard()->clear();
    form = std::make_unique<app::TForm1>();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

std::optional<SequenceFailure>
RandomCommands::runOnFreshWindow(const std::vector<Command>& commands, const Positions& positions) {
    freshWindow();
    const Snapshot start = takeSnapshot(*form);
    Session session{*form, boxes, folder_, {}, start, {}, 0, 0};
    for (std::size_t i = 0; i < positions.size(); ++i) {
        CommandRun run(session);
        try {
            commands[positions[i]].perform(run);
        } catch (const std::exception& e) {
            run.fail(std::string("threw ") + e.what());
        }
        if (run.failure()) {
            return SequenceFailure{i, *run.failure()};
        }
    }
    return std::nullopt;
}

std::string listed(const std::vector<Command>& commands, const Positions& positions) {
    std::ostringstream out;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        out << "  " << i + 1 << ". " << commands[positions[i]].description << "\n";
    }
    return out.str();
}

void RandomCommands::report(std::uint64_t seed, const std::vector<Command>& commands,
                            const SequenceFailure& failure) {
    // Said before shrinking, so that a shard cut off by its time limit still names the seed.
    std::cerr << "Seed " << seed << " broke a rule at command " << failure.position + 1 << ": "
              << failure.what << "\nShrinking it...\n";
    Positions failing;
    for (std::size_t i = 0; i <= failure.position; ++i) {
        failing.push_back(i);
    }
    std::optional<SequenceFailure> last = failure;
    const Shrunk shrunk = shrinkToMinimal(
        failing,
        [&](const Positions& tried) {
            const std::optional<SequenceFailure> broken = runOnFreshWindow(commands, tried);
            last = broken ? broken : last;
            return broken.has_value();
        },
        started_ + shrinkingEnds);
    const std::optional<SequenceFailure> minimal = runOnFreshWindow(commands, shrunk.kept);
    ADD_FAILURE() << "Seed " << seed << ": " << shrunk.kept.size() << " of " << commands.size()
                  << " commands break a rule"
                  << (shrunk.minimal ? " (none of them can be left out)"
                                     : " (shrinking ran out of time)")
                  << ":\n"
                  << listed(commands, shrunk.kept)
                  << "The rule broken at the last one: " << (minimal ? minimal->what : last->what)
                  << "\nReplay: GJ_RANDOM_SEED=" << seed << " GJ_RANDOM_SEQUENCES=1 "
                  << QCoreApplication::applicationFilePath().toStdString()
                  << " --gtest_filter='*shard_0'";
}

TEST_P(RandomCommands, keep_every_rule_of_the_window) {
    const Settings settings = settingsFromEnvironment();
    const int each = (settings.sequences + shards - 1) / shards;
    const int first = GetParam() * each;
    const int end = std::min(settings.sequences, first + each);
    if (first >= end) {
        GTEST_SKIP() << "the " << settings.sequences << " sequences fit in the shards before it";
    }
    // Flushed at once, so that a shard its time limit cuts off still says what it ran.
    std::cout << "Sequences " << first << " to " << end - 1 << " of seed " << settings.seed
              << std::endl;
    for (int i = first; i < end; ++i) {
        const std::uint64_t seed = settings.seed + static_cast<std::uint64_t>(i);
        const std::vector<Command> commands = randomCommands(seed);
        Positions all;
        for (std::size_t c = 0; c < commands.size(); ++c) {
            all.push_back(c);
        }
        if (const std::optional<SequenceFailure> failure = runOnFreshWindow(commands, all)) {
            report(seed, commands, *failure);
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomCommands, ::testing::Range(0, shards),
                         test_names::Numbered{"shard"});

} // namespace

} // namespace random_commands
