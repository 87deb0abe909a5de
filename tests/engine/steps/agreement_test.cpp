// Two independent algorithms must agree: the worked elimination (by hand, row by row, over
// fraction-free rows) and the elimination that Solve runs (FLINT's reduction). Random systems of
// every shape, integers and decimals, singular and inconsistent by construction, some with
// powers of ten up to ±300; for each:
//
// - the verdicts agree, and where Solve overflows the steps name an entry beyond the double
//   range (and only there);
// - for a system with a solution the final matrix is exactly the elimination's reduced matrix;
// - replaying each recorded operation in GMP rationals on the matrix before it, from the typed
//   texts read digit by digit, gives the matrix after it, and every operation follows the hand
//   rules (the first non-zero pivot at or below, no operation that changes nothing);
// - the combination of typed equations gives the contradiction, and the general solution solves
//   the system for random parameters.
//
// Every other path (method and pivot rule) is checked the same way on systems of the same kinds,
// against the default path: the same verdict, ranks, pivot and free columns and solution set;
// each operation replayed follows the path's rules; the forward phase ends in a row echelon form;
// the reduced matrix is the elimination's; back substitution's values solve the system.

#include "engine/errors.h"
#include "engine/gauss_jordan.h"
#include "engine/steps/worked_elimination.h"
#include "steps_support.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace engine::steps {
namespace {

using testing::exactValueOf;
using testing::Texts;
using testing::toMpq;
using Matrix = std::vector<std::vector<mpq_class>>;

struct Shape {
    int m;
    int n;
};

// A system of integers times powers of ten: an integer matrix of the chosen rank (B·C), the
// right-hand side in its range or nudged out of it, and row and column powers of ten, which
// keep the ranks.
class SystemMaker {
public:
    explicit SystemMaker(unsigned seed) : random_(seed) {}

    // Integers within ±range, rows times 10^e with |e| ≤ rowSpread, columns with |e| ≤
    // columnSpread.
    Texts make(Shape shape, int range, int rowSpread = 0, int columnSpread = 0) {
        const int rank = 1 + pick(std::min(shape.m, shape.n));
        const bool full = pick(3) == 0;
        const auto a = product(shape, full ? std::min(shape.m, shape.n) : rank, range);
        std::vector<int> powers(static_cast<std::size_t>(shape.m + shape.n + 1));
        for (std::size_t p = 0; p < powers.size(); ++p) {
            const int spread = static_cast<int>(p) < shape.m ? rowSpread : columnSpread;
            powers[p] = pick(2 * spread + 1) - spread;
        }
        Texts texts(static_cast<std::size_t>(shape.m));
        for (int i = 0; i < shape.m; ++i) {
            for (int j = 0; j <= shape.n; ++j) {
                texts[i].push_back(std::to_string(a[i][j]) + "E" +
                                   std::to_string(powers[i] + powers[shape.m + j]));
            }
        }
        return texts;
    }

    // Entries of 15 significant digits: almost always one solution.
    Texts digits15(Shape shape) {
        Texts texts(static_cast<std::size_t>(shape.m));
        for (auto& row : texts) {
            for (int j = 0; j <= shape.n; ++j) {
                std::string digits = std::to_string(1 + pick(9));
                for (int d = 1; d < 15; ++d) {
                    digits += static_cast<char>('0' + pick(10));
                }
                std::string text(pick(2) == 0 ? "-" : "");
                text += digits;
                text += "E-";
                text += std::to_string(pick(15));
                row.push_back(text);
            }
        }
        return texts;
    }

    int pick(int below) { return static_cast<int>(random_() % static_cast<unsigned>(below)); }

private:
    std::vector<std::vector<long>> product(Shape shape, int rank, int range) {
        std::vector<std::vector<long>> b(shape.m, std::vector<long>(rank));
        std::vector<std::vector<long>> c(rank, std::vector<long>(shape.n + 1));
        for (auto& row : b) {
            for (long& v : row) {
                v = pick(3) == 0 ? 0 : pick(2 * range + 1) - range;
            }
        }
        for (auto& row : c) {
            for (long& v : row) {
                v = pick(2 * range + 1) - range;
            }
        }
        std::vector<std::vector<long>> a(shape.m, std::vector<long>(shape.n + 1, 0));
        for (int i = 0; i < shape.m; ++i) {
            for (int j = 0; j <= shape.n; ++j) {
                for (int k = 0; k < rank; ++k) {
                    a[i][j] += b[i][k] * c[k][j];
                }
            }
        }
        const int kind = pick(3); // 0: b = B·c, in the range of A; 1: nudged out; 2: at random
        for (auto& row : a) {
            row[shape.n] = kind == 2 ? pick(2 * range + 1) - range : row[shape.n];
        }
        if (kind == 1) {
            a[pick(shape.m)][shape.n] += 1;
        }
        return a;
    }

    std::mt19937 random_;
};

Matrix exactMatrixOf(const Texts& texts) {
    Matrix matrix;
    for (const auto& row : texts) {
        matrix.emplace_back();
        for (const std::string& text : row) {
            matrix.back().push_back(exactValueOf(text));
        }
    }
    return matrix;
}

void expectRowAs(const MatrixSnapshot& snapshot, std::size_t i, const std::vector<mpq_class>& row) {
    for (std::size_t j = 0; j < row.size(); ++j) {
        ASSERT_EQ(toMpq(snapshot.entry(i, j)), row[j]) << "row " << i + 1 << " column " << j + 1;
    }
}

// Applies the operation to `matrix` and checks that it follows the hand rules of its group: the
// forward phase never scales and clears below an unscaled pivot, the others clear with a pivot
// scaled to 1, the backward phase above it.
void apply(const RowOperation& operation, const PivotGroup& group, PivotRule rule, Matrix& matrix) {
    const std::size_t k = group.column;
    auto& target = matrix[operation.target];
    switch (operation.kind) {
    case OperationKind::swap:
        ASSERT_NE(group.phase, Phase::backward);
        ASSERT_EQ(operation.target, group.row);
        ASSERT_GT(operation.source, group.row);
        if (rule == PivotRule::firstNonZero) {
            ASSERT_EQ(target[k], 0) << "a swap only when the current entry is 0";
        }
        std::swap(target, matrix[operation.source]);
        return;
    case OperationKind::scale:
        ASSERT_NE(group.phase, Phase::forward);
        ASSERT_EQ(operation.target, group.row);
        ASSERT_NE(target[k], 1) << "scaling by 1 changes nothing";
        ASSERT_EQ(toMpq(operation.factor()), 1 / target[k]);
        for (mpq_class& v : target) {
            v *= toMpq(operation.factor());
        }
        return;
    case OperationKind::addMultiple:
        ASSERT_EQ(operation.source, group.row);
        ASSERT_NE(operation.target, group.row);
        if (group.phase == Phase::forward) {
            ASSERT_GT(operation.target, group.row) << "the forward phase clears below";
            ASSERT_EQ(toMpq(operation.factor()), -target[k] / matrix[group.row][k]);
        } else {
            ASSERT_EQ(matrix[group.row][k], 1) << "the pivot row is scaled first";
            ASSERT_EQ(toMpq(operation.factor()), -target[k]);
        }
        if (group.phase == Phase::backward) {
            ASSERT_LT(operation.target, group.row) << "the backward phase clears above";
        }
        ASSERT_NE(target[k], 0) << "adding 0 times a row changes nothing";
        for (std::size_t j = 0; j < target.size(); ++j) {
            target[j] += toMpq(operation.factor()) * matrix[group.row][j];
        }
        return;
    }
}

// The row at or below `row` whose entry in column k the rule takes; the first entry there is not 0.
std::size_t ruledPivot(const Matrix& before, std::size_t row, std::size_t k, PivotRule rule) {
    std::size_t first = row;
    while (before[first][k] == 0) {
        ++first;
    }
    if (rule == PivotRule::one) {
        for (const int value : {1, -1}) {
            for (std::size_t i = first; i < before.size(); ++i) {
                if (before[i][k] == value) {
                    return i;
                }
            }
        }
    }
    std::size_t chosen = first;
    for (std::size_t i = first; rule == PivotRule::largest && i < before.size(); ++i) {
        if (abs(before[i][k]) > abs(before[chosen][k])) {
            chosen = i;
        }
    }
    return chosen;
}

// The pivot is the entry that the rule takes at or below the current row, in the first column
// that has a non-zero one.
void expectPivotRule(const Matrix& before, const PivotGroup& group, std::size_t firstColumn,
                     PivotRule rule) {
    for (std::size_t k = firstColumn; k <= group.column; ++k) {
        for (std::size_t i = group.row; i < before.size(); ++i) {
            if (before[i][k] != 0) {
                const bool swapped = !group.operations.empty() &&
                                     group.operations.front().kind == OperationKind::swap;
                ASSERT_EQ(k, group.column) << "column " << k + 1 << " skipped";
                ASSERT_EQ(ruledPivot(before, group.row, k, rule),
                          swapped ? group.operations.front().source : group.row);
                return;
            }
        }
    }
    FAIL() << "a pivot group on a zero column";
}

// After its group, the pivot's column: cleared below it in the forward phase, and otherwise 0
// everywhere but a 1 at the pivot.
void expectColumnCleared(const Matrix& matrix, const PivotGroup& group) {
    for (std::size_t i = 0; i < matrix.size(); ++i) {
        const mpq_class& entry = matrix[i][group.column];
        if (group.phase != Phase::forward) {
            ASSERT_EQ(entry, i == group.row ? 1 : 0) << "row " << i + 1;
        } else if (i == group.row) {
            ASSERT_NE(entry, 0) << "the pivot";
        } else if (i > group.row) {
            ASSERT_EQ(entry, 0) << "row " << i + 1;
        }
    }
}

// Each row's first non-zero coefficient is its pivot, in the pivot columns from the left, and the
// rows without one are 0 in every coefficient.
void expectRowEchelonForm(const Matrix& matrix, const WorkedElimination& worked) {
    for (std::size_t i = 0; i < matrix.size(); ++i) {
        const std::size_t lead = i < worked.rankOfA() ? worked.pivotColumns[i] : worked.variables;
        for (std::size_t j = 0; j < lead; ++j) {
            ASSERT_EQ(matrix[i][j], 0) << "row " << i + 1 << " column " << j + 1;
        }
        if (lead < worked.variables) {
            ASSERT_NE(matrix[i][lead], 0) << "row " << i + 1 << " has its pivot";
        }
    }
}

// One pivot group replayed on `matrix`, operation by operation, against its single matrices.
void expectGroupReplay(const WorkedElimination& worked, std::size_t g, Matrix& matrix) {
    const PivotGroup& group = worked.groups[g];
    const std::vector<MatrixSnapshot> single = replayGroup(worked, g);
    ASSERT_EQ(single.size(), group.operations.size());
    for (std::size_t o = 0; o < single.size(); ++o) {
        const RowOperation& operation = group.operations[o];
        ASSERT_NO_FATAL_FAILURE(apply(operation, group, worked.path.pivot, matrix))
            << testing::describe(operation);
        expectRowAs(single[o], operation.target, matrix[operation.target]);
        if (operation.kind == OperationKind::swap) {
            expectRowAs(single[o], operation.source, matrix[operation.source]);
        }
    }
    ASSERT_NO_FATAL_FAILURE(expectColumnCleared(matrix, group));
    for (std::size_t i = 0; i < matrix.size(); ++i) {
        expectRowAs(group.after, i, matrix[i]);
    }
}

// The backward phase takes the pivots from the rightmost one up, each pivot row in turn.
void expectBackwardOrder(const WorkedElimination& worked, std::size_t g, std::size_t backward) {
    const std::size_t pivot = worked.rankOfA() - 1 - backward;
    ASSERT_LT(backward, worked.rankOfA()) << "one backward group per pivot";
    ASSERT_EQ(worked.groups[g].row, pivot);
    ASSERT_EQ(worked.groups[g].column, worked.pivotColumns[pivot]);
}

void expectReplay(const WorkedElimination& worked, const Texts& texts) {
    Matrix matrix = exactMatrixOf(texts);
    for (std::size_t i = 0; i < matrix.size(); ++i) {
        expectRowAs(worked.start, i, matrix[i]);
    }
    std::size_t firstColumn = 0;
    std::size_t backward = 0;
    for (std::size_t g = 0; g < worked.groups.size(); ++g) {
        const PivotGroup& group = worked.groups[g];
        SCOPED_TRACE("pivot column " + std::to_string(group.column + 1));
        ASSERT_EQ(group.phase, worked.path.method == Method::gaussJordan ? Phase::reduce
                               : group.phase == Phase::backward          ? Phase::backward
                                                                         : Phase::forward);
        if (group.phase == Phase::backward) {
            ASSERT_EQ(worked.path.method, Method::forwardBackward);
            ASSERT_NO_FATAL_FAILURE(expectBackwardOrder(worked, g, backward++));
        } else {
            ASSERT_EQ(backward, 0U) << "the forward phase comes first";
            ASSERT_NO_FATAL_FAILURE(expectPivotRule(matrix, group, firstColumn, worked.path.pivot));
            firstColumn = group.column + 1U;
        }
        ASSERT_NO_FATAL_FAILURE(expectGroupReplay(worked, g, matrix));
        if (group.phase == Phase::forward &&
            (g + 1 == worked.groups.size() || worked.groups[g + 1].phase != Phase::forward)) {
            ASSERT_NO_FATAL_FAILURE(expectRowEchelonForm(matrix, worked));
        }
    }
    if (worked.path.method == Method::forwardBackward) {
        ASSERT_EQ(backward, worked.rankOfA());
    }
    for (std::size_t k = firstColumn; k < worked.variables; ++k) {
        for (std::size_t i = worked.rankOfA(); i < matrix.size(); ++i) {
            ASSERT_EQ(matrix[i][k], 0) << "column " << k + 1 << " has no pivot";
        }
    }
}

void expectVerdictAsSolve(const WorkedElimination& worked, const EquationModel& model) {
    EquationModel solved = model;
    try {
        eliminate(solved);
    } catch (const OverflowError&) {
        ASSERT_FALSE(worked.beyondRange.empty()) << "Solve overflows, the steps do not";
        ASSERT_NE(worked.kind(), SolutionKind::none);
        return;
    }
    ASSERT_TRUE(worked.beyondRange.empty());
    const bool free = std::count(solved.pivotRow.begin(), solved.pivotRow.end(), -1) > 0;
    const SolutionKind solve = solved.noSolution ? SolutionKind::none
                               : free            ? SolutionKind::infinitelyMany
                                                 : SolutionKind::one;
    ASSERT_EQ(worked.kind(), solve);
}

void expectOutcome(const WorkedElimination& worked, const EquationModel& model, const Texts& texts,
                   std::mt19937& random) {
    const Matrix typed = exactMatrixOf(texts);
    const std::size_t n = worked.variables;
    if (worked.kind() == SolutionKind::none) {
        ASSERT_TRUE(worked.contradiction.has_value());
        for (std::size_t j = 0; j <= n; ++j) {
            mpq_class sum = 0;
            for (std::size_t i = 0; i < typed.size(); ++i) {
                sum += toMpq(worked.contradiction->combination[i]) * typed[i][j];
            }
            ASSERT_EQ(sum, j == n ? toMpq(worked.contradiction->value) : 0) << "column " << j + 1;
        }
        return;
    }
    ASSERT_EQ(worked.reducedMatrix().sharedRows().size(), model.numRows);
    const auto reduced = exactReducedMatrix(model);
    for (std::size_t i = 0; i < reduced.size(); ++i) {
        for (std::size_t j = 0; j <= n; ++j) {
            ASSERT_EQ(worked.reducedMatrix().entry(i, j), reduced[i][j]) << i + 1 << ", " << j + 1;
        }
    }
    std::vector<mpq_class> x(n);
    for (std::size_t j = 0; j < n; ++j) {
        x[j] = toMpq(worked.particular[j]);
    }
    for (const auto& direction : worked.directions) {
        mpq_class t(static_cast<long>(random() % 41) - 20, 1 + random() % 7);
        t.canonicalize();
        for (std::size_t j = 0; j < n; ++j) {
            x[j] += t * toMpq(direction[j]);
        }
    }
    for (const auto& equation : typed) {
        mpq_class left = 0;
        for (std::size_t j = 0; j < n; ++j) {
            left += equation[j] * x[j];
        }
        ASSERT_EQ(left, equation[n]) << "the general solution misses an equation";
    }
}

void expectAgreement(const Texts& texts, bool replay, std::mt19937& random) {
    const EquationModel model = testing::builtModel(texts);
    const WorkedElimination worked = workElimination(model);
    ASSERT_NO_FATAL_FAILURE(expectVerdictAsSolve(worked, model));
    ASSERT_NO_FATAL_FAILURE(expectOutcome(worked, model, texts, random));
    if (replay) {
        ASSERT_NO_FATAL_FAILURE(expectReplay(worked, texts));
    }
}

// Each of 16 shards, 300 systems: mostly shapes up to 8 x 8 with small integers and short
// decimals, some with powers of ten up to ±300 or with 15 significant digits, and a few
// 20-equation systems of integers or of 15-digit decimals; every one replayed.
class RandomSystems : public ::testing::TestWithParam<unsigned> {};

Texts randomSystem(SystemMaker& maker) {
    const int kind = maker.pick(100);
    const Shape small{2 + maker.pick(7), 2 + maker.pick(7)};
    const Shape large{20, 14 + maker.pick(7)};
    if (kind < 80) {
        return maker.make(small, 1 + maker.pick(9), 2, 2);
    }
    if (kind < 88) {
        // Columns up to 10^400 apart take many reduced entries beyond the double range.
        const bool far = maker.pick(2) == 0;
        return maker.make(small, 1 + maker.pick(9), far ? 100 : 130, far ? 200 : 150);
    }
    if (kind < 97) {
        return maker.digits15(small);
    }
    return kind < 98 ? maker.digits15(large) : maker.make(large, 1 + maker.pick(9));
}

TEST_P(RandomSystems, agree_with_the_elimination_and_replay_exactly) {
    SystemMaker maker(1000 + GetParam());
    std::mt19937 random(GetParam());
    for (int trial = 0; trial < 300; ++trial) {
        const Texts texts = randomSystem(maker);
        SCOPED_TRACE("trial " + std::to_string(trial) + ": " + std::to_string(texts.size()) +
                     " x " + std::to_string(texts.front().size() - 1));
        ASSERT_NO_FATAL_FAILURE(expectAgreement(texts, true, random));
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomSystems, ::testing::Range(0U, 16U),
                         test_names::Numbered{"shard"});

// The worst family at full size: 20 x 20 with 15 digits times powers of ten up to ±300, checked
// against the elimination without the replay.
TEST(LargeSystems, agree_at_20_by_20_with_powers_of_ten_to_300) {
    SystemMaker maker(77);
    std::mt19937 random(77);
    for (int trial = 0; trial < 3; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        ASSERT_NO_FATAL_FAILURE(
            expectAgreement(maker.make({20, 20}, 999, 130, 150), false, random));
    }
}

constexpr Method methods[] = {Method::gaussJordan, Method::gaussian, Method::forwardBackward};
constexpr PivotRule pivotRules[] = {PivotRule::firstNonZero, PivotRule::largest, PivotRule::one};

std::string nameOf(Path path) {
    const char* const method[] = {"gauss-jordan", "gaussian", "forward-backward"};
    const char* const pivot[] = {"first", "largest", "one"};
    return std::string(method[static_cast<int>(path.method)]) + ", pivot " +
           pivot[static_cast<int>(path.pivot)];
}

std::vector<std::pair<int, int>> positionsOf(const std::vector<OutOfDoubleRange>& entries) {
    std::vector<std::pair<int, int>> positions;
    for (const OutOfDoubleRange& entry : entries) {
        positions.emplace_back(entry.row, entry.column);
    }
    return positions;
}

// From the last pivot row up, with random values for the free variables: each variable from the
// later ones, and together they solve every typed equation.
void expectBackSubstitution(const WorkedElimination& worked, const Matrix& typed,
                            std::mt19937& random) {
    const std::size_t n = worked.variables;
    ASSERT_EQ(worked.backSubstitution.size(), worked.rankOfA());
    std::vector<std::optional<mpq_class>> x(n);
    for (const std::uint8_t column : worked.freeColumns) {
        mpq_class t(static_cast<long>(random() % 41) - 20, 1 + random() % 7);
        t.canonicalize();
        x[column] = t;
    }
    for (std::size_t s = 0; s < worked.backSubstitution.size(); ++s) {
        const BackSubstitution& step = worked.backSubstitution[s];
        const std::size_t row = worked.rankOfA() - 1 - s;
        ASSERT_EQ(step.row, row);
        ASSERT_EQ(step.column, worked.pivotColumns[row]);
        mpq_class value = toMpq(step.constant.reduced());
        for (const BoundTerm& term : step.terms) {
            ASSERT_GT(term.column, step.column);
            ASSERT_TRUE(x[term.column].has_value()) << "x" << term.column + 1 << " not known yet";
            value += toMpq(term.coefficient.reduced()) * *x[term.column];
        }
        x[step.column] = value;
    }
    for (const auto& equation : typed) {
        mpq_class left = 0;
        for (std::size_t j = 0; j < n; ++j) {
            left += equation[j] * x[j].value();
        }
        ASSERT_EQ(left, equation[n]) << "back substitution misses an equation";
    }
}

void expectPathAgrees(const Texts& texts, const WorkedElimination& byDefault, Path path,
                      std::mt19937& random) {
    const EquationModel model = testing::builtModel(texts);
    const WorkedElimination worked = workElimination(model, path);
    ASSERT_EQ(worked.path, path);
    ASSERT_EQ(worked.kind(), byDefault.kind());
    ASSERT_EQ(worked.rankOfAugmented(), byDefault.rankOfAugmented());
    ASSERT_EQ(worked.pivotColumns, byDefault.pivotColumns);
    ASSERT_EQ(worked.freeColumns, byDefault.freeColumns);
    ASSERT_EQ(worked.particular, byDefault.particular);
    ASSERT_EQ(worked.directions, byDefault.directions);
    ASSERT_EQ(positionsOf(worked.beyondRange), positionsOf(byDefault.beyondRange));
    ASSERT_EQ(positionsOf(worked.tooSmall), positionsOf(byDefault.tooSmall));
    ASSERT_NO_FATAL_FAILURE(expectOutcome(worked, model, texts, random));
    if (worked.endsAtEchelonForm() && worked.kind() != SolutionKind::none) {
        ASSERT_NO_FATAL_FAILURE(expectBackSubstitution(worked, exactMatrixOf(texts), random));
    } else {
        ASSERT_TRUE(worked.backSubstitution.empty());
    }
    ASSERT_NO_FATAL_FAILURE(expectReplay(worked, texts));
}

// Each of 64 shards, 10 systems of the kinds above, each by every method and pivot rule (the
// default path too, against itself), every path replayed: small shards, as a 20-equation system
// replayed nine times under the sanitizers takes seconds.
class RandomSystemsByPath : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomSystemsByPath, agree_with_the_default_path_and_replay_exactly) {
    SystemMaker maker(5000 + GetParam());
    std::mt19937 random(GetParam());
    for (int trial = 0; trial < 10; ++trial) {
        const Texts texts = randomSystem(maker);
        SCOPED_TRACE("trial " + std::to_string(trial) + ": " + std::to_string(texts.size()) +
                     " x " + std::to_string(texts.front().size() - 1));
        const WorkedElimination byDefault = workElimination(testing::builtModel(texts));
        for (const Method method : methods) {
            for (const PivotRule rule : pivotRules) {
                SCOPED_TRACE(nameOf({method, rule}));
                ASSERT_NO_FATAL_FAILURE(expectPathAgrees(texts, byDefault, {method, rule}, random));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomSystemsByPath, ::testing::Range(0U, 64U),
                         test_names::Numbered{"shard"});

} // namespace
} // namespace engine::steps
