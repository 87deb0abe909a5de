// What a caller of the Solve command can capture for the steps: the model as built, before the
// elimination reduces it in place.

#include "engine/errors.h"
#include "engine/solve_command.h"
#include "support/decimal_separator_guard.h"
#include "support/engine_fakes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::FakeWindow;

const std::vector<std::vector<std::string>> regular = {{"2", "1", "8"}, {"1", "-1", "1"}};
const poleR2 regularAsBuilt = {{2, 1, 8}, {1, -1, 1}};

// Records the order of the three calls and the model that built() saw.
class RecordingSteps : public SolveSteps {
public:
    RecordingSteps(EquationModel& target, FakeWindow& window) : target_(target), window_(window) {}
    void build() override {
        calls.emplace_back("build");
        buildModel(target_, 2, 2, window_.sheet);
    }
    void built(const EquationModel& system) override {
        calls.emplace_back("built");
        seen = system;
    }
    void present() override { calls.emplace_back("present"); }

    std::vector<std::string> calls;
    std::optional<EquationModel> seen;

private:
    EquationModel& target_;
    FakeWindow& window_;
};

TEST(SolveCapture, sees_the_model_after_the_build_and_before_the_elimination) {
    const testing::DecimalSeparatorGuard separator('.');
    FakeWindow window;
    window.sheet.typeRows(regular);
    EquationModel model;
    RecordingSteps steps(model, window);
    solveSystem(model, steps);
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"build", "built", "present"}));
    ASSERT_TRUE(steps.seen.has_value());
    EXPECT_EQ(steps.seen->matrix, regularAsBuilt);
    EXPECT_EQ(model.matrix, (poleR2{{1, 0, 3}, {0, 1, 2}})) << "the model was eliminated after";
}

TEST(SolveCapture, sees_nothing_when_the_build_fails) {
    const testing::DecimalSeparatorGuard separator('.');
    FakeWindow window;
    window.sheet.typeRows({{"2", "x", "8"}, {"1", "-1", "1"}});
    EquationModel model;
    RecordingSteps steps(model, window);
    EXPECT_THROW(solveSystem(model, steps), ConversionError);
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"build"}));
}

struct PortCase {
    const char* name;
    std::vector<std::vector<std::string>> typed;
    poleR2 asBuilt;
    bool overflows;
};

// Over plain ports the copy arrives also when the elimination then overflows, which is when the
// steps are the only place that shows the exact answer.
TEST(SolveCapture, copies_the_built_model_over_plain_ports) {
    const std::vector<PortCase> cases = {
        {"regular", regular, regularAsBuilt, false},
        {"answer_beyond_the_double_range",
         {{"1E-300", "0", "1E300"}, {"0", "1", "1"}},
         {{1e-300, 0, 1e300}, {0, 1, 1}},
         true},
    };
    for (const PortCase& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::DecimalSeparatorGuard separator('.');
        FakeWindow window;
        window.sheet.typeRows(c.typed);
        EquationModel model;
        EquationModel built;
        if (c.overflows) {
            EXPECT_THROW(
                solveSystem(model, 2, 2, window.sheet, window.results, window.messages, &built),
                OverflowError);
        } else {
            solveSystem(model, 2, 2, window.sheet, window.results, window.messages, &built);
        }
        EXPECT_EQ(built.matrix, c.asBuilt);
        EXPECT_EQ(built.numRows, 2);
        EXPECT_EQ(built.numCols, 2);
    }
}

} // namespace
} // namespace engine
