#include "engine/compensated_dot.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

struct DotCase {
    const char* name;
    double target;
    std::vector<double> a;
    std::vector<double> x;
    double expected; // the exact value, which is a double in every case
};

void PrintTo(const DotCase& c, std::ostream* out) {
    *out << c.name;
}

class CompensatedResidual : public ::testing::TestWithParam<DotCase> {};

TEST_P(CompensatedResidual, is_exact_where_plain_double_arithmetic_is_not) {
    const DotCase& c = GetParam();
    EXPECT_EQ(compensatedResidual(c.target, c.a, c.x), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompensatedResidual,
    ::testing::Values(
        DotCase{"no_terms", 5, {}, {}, 5}, DotCase{"ordinary_sum", 10, {1, 2, 3}, {1, 1, 1}, 4},
        // 1e16 + 1 rounds back to 1e16 in doubles, so a plain sum gives 0.
        DotCase{"small_term_between_cancelling_large_ones", 0, {1e16, 1, -1e16}, {1, 1, 1}, -1},
        // (1 + 2^-27)(1 - 2^-27) = 1 - 2^-54 rounds to 1, so a plain product gives 0.
        DotCase{"product_rounding_error", 1, {1 + 0x1p-27}, {1 - 0x1p-27}, 0x1p-54},
        // 1 - 1e17 rounds to -1e17, so a plain sum loses the target.
        DotCase{"target_lost_beside_large_cancelling_terms", 1, {1e17, -1e17}, {1, 1}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace engine
