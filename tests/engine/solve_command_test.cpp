/*
 * Tests presentResults and solveSystem against a fake window made of a sheet, a result list and
 * messages. Each case starts from WindowFixture, which looks like the state after an earlier
 * Solve. presentResults either writes the matrix back and lists one value per variable, or resets
 * the list to its header and shows one message. solveSystem reads the typed cells under a chosen
 * decimal separator, eliminates and then presents. When a cell or the arithmetic fails, it throws
 * runtime_error and leaves the screen as it was.
 */
#include "engine/errors.h"
#include "engine/number_text.h"
#include "engine/solve_command.h"
#include "support/decimal_separator_guard.h"
#include "support/engine_fakes.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::FakeWindow;
using Rows = std::vector<std::vector<std::string>>;
using Lines = std::vector<std::string>;

using testing::DecimalSeparatorGuard;

// Stale lines from an earlier Solve: every successful case must replace them, and every failing
// case must leave them in place.
const Lines earlierLines = {"Solution", "x[1]=41", "x[2]=42"};

// A window after an earlier Solve: header row, a text right of the system, old result lines.
class WindowFixture {
    // Declared before window, so it is constructed first and destroyed last. SolveSystem places
    // its own guard on top of this one for other separators.
    DecimalSeparatorGuard separator_{'.'};

public:
    // The typed rows fill the system's cells. The two extra cells lie in the header row and to the
    // right of the system, where no write may land.
    explicit WindowFixture(const Rows& typed) {
        window.sheet.typeRows(typed);
        window.sheet.cells[{0, 0}] = "x1";
        window.sheet.cells[{7, 1}] = "beside";
        window.results.lines = earlierLines;
    }
    // Cells the engine must never touch.
    void expectHeaderAndNeighboursKept() const {
        EXPECT_EQ(window.sheet.cellText(0, 0), "x1");
        EXPECT_EQ(window.sheet.cellText(7, 1), "beside");
    }

    // Shared by the engine call and the assertions: the engine writes into it and the checks read
    // its recorded writes, lines and messages.
    FakeWindow window;
};

// The fields go straight into an EquationModel. pivotRow[j] is the matrix row holding variable j's
// pivot, and -1 marks a free variable.
struct PresentCase {
    const char* name;
    std::uint8_t rows;
    std::uint8_t cols;
    poleR2 matrix;
    std::vector<std::int8_t> pivotRow;
    bool noSolution;
    Rows sheetAfter; // empty: the sheet keeps its texts
    Lines linesAfter;
    Lines messages;
};

// Makes gtest print only the case name in place of the struct's bytes.
void PrintTo(const PresentCase& c, std::ostream* out) {
    *out << c.name;
}

class PresentResults : public ::testing::TestWithParam<PresentCase> {};

TEST_P(PresentResults, writes_back_lists_or_reports) {
    const PresentCase& c = GetParam();
    // Every cell, right-hand side included, reads "typed", so a sheet left alone is easy to tell
    // from one written back.
    Rows typed(c.rows, std::vector<std::string>(c.cols + 1u, "typed"));
    WindowFixture f(typed);
    EquationModel m;
    m.numRows = c.rows;
    m.numCols = c.cols;
    m.matrix = c.matrix;
    m.pivotRow = c.pivotRow;
    // The solution stays all zeros, so each listed value has to come from the matrix through
    // pivotRow; x[1]=2 can only be read from row 0's last column.
    m.solution.assign(c.cols, 0.0);
    m.noSolution = c.noSolution;

    presentResults(m, f.window.sheet, f.window.results, f.window.messages);

    // An empty sheetAfter demands no writes at all. A full write-back writes each cell once:
    // rows*(cols+1), which is 6 for a 2 x 2 system.
    EXPECT_EQ(f.window.sheet.rowTexts(c.rows, c.cols), c.sheetAfter.empty() ? typed : c.sheetAfter);
    EXPECT_EQ(f.window.sheet.writes.size(),
              c.sheetAfter.empty() ? 0U : static_cast<std::size_t>(c.rows * (c.cols + 1)));
    EXPECT_EQ(f.window.results.lines, c.linesAfter);
    EXPECT_EQ(f.window.messages.texts(), c.messages);
    f.expectHeaderAndNeighboursKept();
    // Any message comes last: after the write-back and the reset.
    for (const auto& shown : f.window.messages.shown) {
        // Each message records the write count and list it saw when shown; these must equal the
        // final ones, so nothing is written after a message.
        EXPECT_EQ(shown.sheetWritesBefore, f.window.sheet.writes.size());
        EXPECT_EQ(shown.resultLinesBefore, f.window.results.lines);
    }
}

// The unreduced case, with pivotRow {0,0}, lists the first right-hand side, 3, for both variables.
// The number format shows -0.0 as "0", 1/3 to 15 significant digits and 1e20 as "1E20". A free
// variable may sit at index 3 of a 2-row system, beyond the equation count.
INSTANTIATE_TEST_SUITE_P(
    ReducedMatrices, PresentResults,
    ::testing::Values(
        // No value line of the earlier system may stay beside the verdict.
        PresentCase{"no_solution_keeps_the_sheet_and_resets_the_list",
                    2,
                    2,
                    {{1, 0, 2}, {0, 1, 3}},
                    {0, 1},
                    true,
                    {},
                    {"Solution"},
                    {"No solution"}},
        PresentCase{"one_line_per_variable_from_its_pivot_row",
                    2,
                    2,
                    {{1, 0, 2}, {0, 1, 2.5}},
                    {0, 1},
                    false,
                    {{"1", "0", "2"}, {"0", "1", "2.5"}},
                    {"Solution", "x[1]=2", "x[2]=2.5"},
                    {}},
        PresentCase{"pivot_rows_in_any_order",
                    2,
                    2,
                    {{0, 1, -3}, {1, 0, 0.25}},
                    {1, 0},
                    false,
                    {{"0", "1", "-3"}, {"1", "0", "0.25"}},
                    {"Solution", "x[1]=0.25", "x[2]=-3"},
                    {}},
        // Untouched pivot-row entries are 0: every variable reads the first right-hand side.
        PresentCase{"unreduced_matrix_with_pivot_row_entries_zero",
                    2,
                    2,
                    {{1, 1, 3}, {1, -1, 1}},
                    {0, 0},
                    false,
                    {{"1", "1", "3"}, {"1", "-1", "1"}},
                    {"Solution", "x[1]=3", "x[2]=3"},
                    {}},
        PresentCase{"more_equations_than_variables_lists_each_variable_once",
                    3,
                    2,
                    {{1, 0, 2}, {0, 1, 1}, {0, 0, 0}},
                    {0, 1},
                    false,
                    {{"1", "0", "2"}, {"0", "1", "1"}, {"0", "0", "0"}},
                    {"Solution", "x[1]=2", "x[2]=1"},
                    {}},
        PresentCase{"values_in_the_number_format",
                    2,
                    2,
                    {{1, -0.0, 1.0 / 3}, {0, 1, 1e20}},
                    {0, 1},
                    false,
                    {{"1", "0", "0.333333333333333"}, {"0", "1", "1E20"}},
                    {"Solution", "x[1]=0.333333333333333", "x[2]=1E20"},
                    {}},
        PresentCase{"free_variable_reports_infinitely_many",
                    2,
                    3,
                    {{1, 2, 0, 3}, {0, 0, 1, 4}},
                    {0, -1, 1},
                    false,
                    {{"1", "2", "0", "3"}, {"0", "0", "1", "4"}},
                    {"Solution"},
                    {"Infinity of solutions"}},
        // The free variable is x[4]; with fewer equations than variables it lies beyond the
        // number of equations and must still be found.
        PresentCase{"free_variable_beyond_the_number_of_equations",
                    2,
                    4,
                    {{1, 0, 0, 0, 1}, {0, 1, 0, 1, 2}},
                    {0, 1, 0, -1},
                    false,
                    {{"1", "0", "0", "0", "1"}, {"0", "1", "0", "1", "2"}},
                    {"Solution"},
                    {"Infinity of solutions"}},
        PresentCase{"several_free_variables_report_once",
                    2,
                    3,
                    {{1, 1, 1, 1}, {0, 0, 0, 0}},
                    {0, -1, -1},
                    false,
                    {{"1", "1", "1", "1"}, {"0", "0", "0", "0"}},
                    {"Solution"},
                    {"Infinity of solutions"}}),
    test_names::byName);

// separator is the decimal separator in force for the whole call, for reading the typed cells and
// for writing values back.
struct SolveCase {
    const char* name;
    char separator;
    Rows typed;
    Rows sheetAfter; // empty: the sheet keeps its texts
    Lines linesAfter;
    Lines messages;
};

void PrintTo(const SolveCase& c, std::ostream* out) {
    *out << c.name;
}

class SolveSystem : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolveSystem, builds_eliminates_and_presents) {
    const SolveCase& c = GetParam();
    const auto rows = static_cast<std::uint8_t>(c.typed.size());
    // The last column of a typed row is the right-hand side, so three texts per row mean two
    // variables; front() needs at least one row.
    const auto cols = static_cast<std::uint8_t>(c.typed.front().size() - 1);
    WindowFixture f(c.typed);
    // Made after the fixture, so this separator is in force for solveSystem over the fixture's
    // '.'.
    const DecimalSeparatorGuard separator(c.separator);
    EquationModel m;
    // A stale true flag shows whether solveSystem reuses the verdict of an earlier run; a solvable
    // case must still list its values.
    m.noSolution = true; // left over from an earlier Solve

    solveSystem(m, rows, cols, f.window.sheet, f.window.results, f.window.messages);

    EXPECT_EQ(f.window.sheet.rowTexts(rows, cols), c.sheetAfter.empty() ? c.typed : c.sheetAfter);
    EXPECT_EQ(f.window.results.lines, c.linesAfter);
    EXPECT_EQ(f.window.messages.texts(), c.messages);
    f.expectHeaderAndNeighboursKept();
}

// Typed forms such as " 1", "2.50" and "2.5E0" come back in the number format. With a comma, 2x=5
// gives x[1]=2,5. A zero first pivot needs a row swap. Entries near 1E-300 and 1E300 still solve
// to 1 and 1. A variable absent from every equation leaves a zero column, so there are infinitely
// many solutions.
INSTANTIATE_TEST_SUITE_P(
    TypedSystems, SolveSystem,
    ::testing::Values(SolveCase{"unique_solution",
                                '.',
                                {{"1", "1", "3"}, {"1", "-1", "1"}},
                                {{"1", "0", "2"}, {"0", "1", "1"}},
                                {"Solution", "x[1]=2", "x[2]=1"},
                                {}},
                      SolveCase{"typed_forms_come_back_in_the_number_format",
                                '.',
                                {{" 1", "0", "2.50"}, {"0", "1.0", "2.5E0"}},
                                {{"1", "0", "2.5"}, {"0", "1", "2.5"}},
                                {"Solution", "x[1]=2.5", "x[2]=2.5"},
                                {}},
                      SolveCase{"comma_as_the_decimal_separator",
                                ',',
                                {{"2", "0", "5"}, {"0", "4", "1"}},
                                {{"1", "0", "2,5"}, {"0", "1", "0,25"}},
                                {"Solution", "x[1]=2,5", "x[2]=0,25"},
                                {}},
                      SolveCase{"fractional_answers",
                                '.',
                                {{"3", "0", "1"}, {"0", "7", "-2"}},
                                {{"1", "0", "0.333333333333333"}, {"0", "1", "-0.285714285714286"}},
                                {"Solution", "x[1]=0.333333333333333", "x[2]=-0.285714285714286"},
                                {}},
                      SolveCase{"zero_pivot_needs_a_row_swap",
                                '.',
                                {{"0", "2", "4"}, {"3", "0", "9"}},
                                {{"1", "0", "3"}, {"0", "1", "2"}},
                                {"Solution", "x[1]=3", "x[2]=2"},
                                {}},
                      SolveCase{"three_equations_in_two_variables",
                                '.',
                                {{"1", "1", "3"}, {"1", "-1", "1"}, {"2", "1", "5"}},
                                {{"1", "0", "2"}, {"0", "1", "1"}, {"0", "0", "0"}},
                                {"Solution", "x[1]=2", "x[2]=1"},
                                {}},
                      SolveCase{"two_equations_in_four_variables",
                                '.',
                                {{"1", "1", "1", "1", "4"}, {"1", "-1", "0", "0", "0"}},
                                {{"1", "0", "0.5", "0.5", "2"}, {"0", "1", "0.5", "0.5", "2"}},
                                {"Solution"},
                                {"Infinity of solutions"}},
                      SolveCase{
                          "singular_system_with_infinitely_many_solutions",
                          '.',
                          {{"1", "2", "3", "6"}, {"4", "5", "6", "15"}, {"7", "8", "9", "24"}},
                          {{"1", "0", "-1", "0"}, {"0", "1", "2", "3"}, {"0", "0", "0", "0"}},
                          {"Solution"},
                          {"Infinity of solutions"}},
                      SolveCase{"equations_near_both_ends_of_the_range",
                                '.',
                                {{"1E-300", "2E-300", "3E-300"}, {"1E300", "-1E300", "0"}},
                                {{"1", "0", "1"}, {"0", "1", "1"}},
                                {"Solution", "x[1]=1", "x[2]=1"},
                                {}},
                      SolveCase{"more_equations_than_variables_without_solution",
                                '.',
                                {{"1", "1", "3"}, {"1", "-1", "1"}, {"2", "1", "6"}},
                                {},
                                {"Solution"},
                                {"No solution"}},
                      SolveCase{"no_solution_keeps_what_was_typed",
                                '.',
                                {{"1", "1.0", "0"}, {"1", "1", "1E0"}},
                                {},
                                {"Solution"},
                                {"No solution"}},
                      SolveCase{"variable_absent_from_every_equation",
                                '.',
                                {{"1", "0", "2"}, {"3", "0", "6"}},
                                {{"1", "0", "2"}, {"0", "0", "0"}},
                                {"Solution"},
                                {"Infinity of solutions"}}),
    test_names::byName);

// The second run reads back the reduced texts the first run wrote, "1 0 2" and "0 1 5". It must
// replace the list rather than add a second set of values; 2x=4 gives x[1]=2.
TEST(SolveSystemTwice, lists_one_set_of_values) {
    WindowFixture f({{"2", "0", "4"}, {"0", "1", "5"}});
    EquationModel m;
    for (int run = 0; run < 2; ++run) {
        solveSystem(m, 2, 2, f.window.sheet, f.window.results, f.window.messages);
    }
    EXPECT_EQ(f.window.results.lines, (Lines{"Solution", "x[1]=2", "x[2]=5"}));
    EXPECT_EQ(f.window.sheet.rowTexts(2, 2), (Rows{{"1", "0", "2"}, {"0", "1", "5"}}));
    EXPECT_TRUE(f.window.messages.shown.empty());
}

struct FailingCase {
    const char* name;
    Rows typed;
    const char* message;
    // Names the stage expected to fail, checked through noSolution after the throw.
    bool duringBuild; // else during the elimination, after noSolution was cleared
};

void PrintTo(const FailingCase& c, std::ostream* out) {
    *out << c.name;
}

class SolveSystemFailure : public ::testing::TestWithParam<FailingCase> {};

TEST_P(SolveSystemFailure, ends_with_the_error_and_changes_nothing_on_screen) {
    const FailingCase& c = GetParam();
    WindowFixture f(c.typed);
    EquationModel m;
    m.noSolution = true;
    const auto rows = static_cast<std::uint8_t>(c.typed.size());
    const auto cols = static_cast<std::uint8_t>(c.typed.front().size() - 1);
    // A return without throwing fails the case; the thrown text must match the expected message
    // exactly.
    try {
        solveSystem(m, rows, cols, f.window.sheet, f.window.results, f.window.messages);
        FAIL() << "the command succeeded";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    // noSolution stays true when reading a cell fails, and is false when elimination had already
    // cleared it before overflowing.
    EXPECT_EQ(m.noSolution, c.duringBuild);
    // On any failure nothing is shown or written, the typed texts stay, and the earlier result
    // lines remain.
    EXPECT_TRUE(f.window.messages.shown.empty());
    EXPECT_TRUE(f.window.sheet.writes.empty());
    EXPECT_EQ(f.window.sheet.rowTexts(rows, cols), c.typed);
    EXPECT_EQ(f.window.results.lines, earlierLines);
    f.expectHeaderAndNeighboursKept();
}

// An empty cell is quoted as '', and "6 .5" is rejected whole. 1E309 overflows while being read.
// In the last case, subtracting the first equation from the second leaves 1E-300·x1 = 1E10. That
// makes x1 = 1E310, beyond a double, during elimination.
INSTANTIATE_TEST_SUITE_P(BadCells, SolveSystemFailure,
                         ::testing::Values(FailingCase{"empty_cell",
                                                       {{"1", "2", "3"}, {"4", "", "6"}},
                                                       "'' is not a valid floating point value",
                                                       true},
                                           FailingCase{"malformed_number",
                                                       {{"1", "2", "3"}, {"4", "5", "6 .5"}},
                                                       "'6 .5' is not a valid floating point value",
                                                       true},
                                           FailingCase{"number_beyond_a_double",
                                                       {{"1", "2", "1E309"}, {"4", "5", "6"}},
                                                       "Floating point overflow",
                                                       true},
                                           FailingCase{
                                               "answer_beyond_a_double",
                                               {{"1E-300", "1", "0"}, {"2E-300", "1", "1E10"}},
                                               "Floating point overflow",
                                               false}),
                         test_names::byName);

} // namespace
} // namespace engine
