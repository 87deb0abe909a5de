/*
 * Checks shrinkToMinimal against predicates whose smallest failing lists are known: holding every
 * needed position, holding three or more elements, or holding position 7 with a deadline already
 * reached.
 */
#include "shrinking.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>

namespace random_commands {

namespace {

// A failure that needs every one of some elements, wherever they stand in the list.
struct NeededCase {
    const char* name;
    std::size_t length;
    Positions needed;
};

// gtest finds this through the parameter's namespace and prints a case by its name.
void PrintTo(const NeededCase& c, std::ostream* out) {
    *out << c.name;
}

// The positions 0 to length-1: the whole command list before shrinking.
Positions firstPositions(std::size_t length) {
    Positions all(length);
    std::iota(all.begin(), all.end(), std::size_t{0});
    return all;
}

// An hour after static initialisation, so no shrink in these tests reaches it.
const auto farFuture = std::chrono::steady_clock::now() + std::chrono::hours(1);

class ShrinkingToNeeded : public ::testing::TestWithParam<NeededCase> {};

// The needed positions are listed in ascending order and shrinking keeps order, so the kept list
// must equal them exactly, not just contain them.
TEST_P(ShrinkingToNeeded, keeps_exactly_the_needed_elements_in_order) {
    const NeededCase& c = GetParam();
    const auto fails = [&c](const Positions& tried) {
        return std::ranges::all_of(c.needed, [&tried](std::size_t p) {
            return std::ranges::find(tried, p) != tried.end();
        });
    };
    const Shrunk shrunk = shrinkToMinimal(firstPositions(c.length), fails, farFuture);
    EXPECT_TRUE(shrunk.minimal);
    EXPECT_EQ(shrunk.kept, c.needed);
}

// every_one leaves nothing that can go, and a_list_of_one never enters the loop, which needs two
// elements, yet is still reported minimal.
const NeededCase neededCases[] = {
    {"one_in_the_middle", 40, {17}},          {"the_first_and_the_last", 33, {0, 32}},
    {"three_side_by_side", 64, {30, 31, 32}}, {"scattered", 80, {3, 19, 44, 45, 71}},
    {"every_one", 5, {0, 1, 2, 3, 4}},        {"a_list_of_one", 1, {0}},
};

INSTANTIATE_TEST_SUITE_P(Lists, ShrinkingToNeeded, ::testing::ValuesIn(neededCases),
                         test_names::byName);

// Any three elements fail: the result has three, and none of them can be left out.
TEST(Shrinking, ends_where_no_single_element_can_go) {
    const auto fails = [](const Positions& tried) { return tried.size() >= 3; };
    const Shrunk shrunk = shrinkToMinimal(firstPositions(50), fails, farFuture);
    EXPECT_TRUE(shrunk.minimal);
    EXPECT_EQ(shrunk.kept.size(), 3U);
    EXPECT_TRUE(std::ranges::is_sorted(shrunk.kept));
}

// A deadline of now is already passed by the first round's check, so the list comes back whole and
// not minimal.
TEST(Shrinking, past_its_deadline_gives_back_what_it_has_and_says_so) {
    const auto fails = [](const Positions& tried) {
        return std::ranges::find(tried, std::size_t{7}) != tried.end();
    };
    const Shrunk shrunk =
        shrinkToMinimal(firstPositions(20), fails, std::chrono::steady_clock::now());
    EXPECT_FALSE(shrunk.minimal);
    EXPECT_EQ(shrunk.kept, firstPositions(20));
}

} // namespace

} // namespace random_commands
