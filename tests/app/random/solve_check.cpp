#include "solve_check.h"

#include "command_checks.h"
#include "engine/error_text.h"
#include "engine/errors.h"
#include "engine/number_text.h"
#include "rank_verdict.h"
#include "support/exact_reference.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace random_commands {

namespace {

using engine::testing::Verdict;
using Values = std::vector<std::vector<double>>; // augmented rows, right-hand side last

constexpr int referenceLimit = 8;
constexpr double smallestReferenced = 1e-20;
constexpr double largestReferenced = 1e20;

const ShownBox overflowBox{QStringLiteral("Floating point overflow."), true};
const QStringList resetList{QStringLiteral("Solution")};

// A cell as the Solve must read it, worked out here apart from the engine's cell reader: a number
// text is its double, which stands for its shortest decimal; a text with one "/" between two
// number texts is the exact quotient of their decimals (written "p/q" for the reference), its
// double the nearest one. Throws the error the Solve must show.
double readCell(const std::string& text, std::string& exact) {
    try {
        const double value = engine::parseNumberText(text);
        exact = engine::testing::shortestDecimal(value);
        return value;
    } catch (const engine::ConversionError&) {
        if (std::ranges::count(text, '/') != 1) {
            throw;
        }
    }
    const std::size_t slash = text.find('/');
    double sides[2] = {};
    for (int i = 0; i < 2; ++i) {
        try {
            sides[i] =
                engine::parseNumberText(i == 0 ? text.substr(0, slash) : text.substr(slash + 1));
        } catch (const engine::ConversionError&) {
            throw engine::ConversionError(text);
        }
    }
    if (sides[1] == 0) {
        throw engine::ConversionError(text);
    }
    exact = engine::testing::shortestDecimal(sides[0]) + '/' +
            engine::testing::shortestDecimal(sides[1]);
    const double value = engine::testing::nearestDouble(engine::testing::exactValueOf(exact));
    if (std::isinf(value)) {
        throw engine::OverflowError();
    }
    return value;
}

// The system's values as the Solve reads them, their doubles and the exact values they stand
// for, or the error box of the first cell that is none.
std::optional<ShownBox> readSystem(const Contents& shown, int rows, int columns, Values& values,
                                   engine::testing::Texts& exact) {
    for (int r = 1; r <= rows; ++r) {
        std::vector<double>& row = values.emplace_back();
        std::vector<std::string>& exactRow = exact.emplace_back();
        for (int c = 0; c <= columns; ++c) {
            try {
                row.push_back(readCell(shown.cell(c, r).toStdString(), exactRow.emplace_back()));
            } catch (const std::exception& e) {
                return ShownBox{QString::fromStdString(engine::errorBoxText(e.what())), true};
            }
        }
    }
    return std::nullopt;
}

bool referenceSolves(const Values& values) {
    if (values.size() > referenceLimit || values.front().size() > referenceLimit + 1) {
        return false;
    }
    return std::ranges::all_of(values, [](const std::vector<double>& row) {
        return std::ranges::all_of(row, [](double v) {
            return v == 0 ||
                   (std::abs(v) >= smallestReferenced && std::abs(v) <= largestReferenced);
        });
    });
}

std::vector<ShownBox> verdictBoxes(Verdict verdict) {
    if (verdict == Verdict::none) {
        return {{QStringLiteral("No solution"), false}};
    }
    if (verdict == Verdict::infinite) {
        return {{QStringLiteral("Infinity of solutions"), false}};
    }
    return {};
}

QString formatted(double value) {
    return QString::fromStdString(engine::formatNumber(value));
}

void expectOutcome(CommandRun& run, const Act& act, Verdict verdict, const Contents& expected) {
    run.expectBoxes(act, verdictBoxes(verdict));
    run.expectContents(act, expected, "a Solve");
    run.expectFrame(act, act.before.frame, "a Solve");
    expectStepIfChanged(run, act, "a Solve");
}

void checkExactly(CommandRun& run, const Act& act, const Values& values,
                  const engine::testing::Texts& typed) {
    const engine::testing::ExactReduction exact = engine::testing::reduceExactly(typed);
    Contents expected = act.before.contents;
    expected.results = resetList;
    for (std::size_t i = 0; exact.verdict != Verdict::none && i < values.size(); ++i) {
        for (std::size_t j = 0; j < values[i].size(); ++j) {
            const double v = engine::testing::nearestDouble(exact.reduced[i][j]);
            if (std::isinf(v)) {
                run.expectBoxes(act, {overflowBox});
                run.expectUnchanged(act, "a Solve beyond the double range");
                return;
            }
            expected.setCell(static_cast<int>(j), static_cast<int>(i) + 1, formatted(v));
        }
    }
    for (std::size_t j = 0; j < exact.values.size(); ++j) {
        expected.results << QStringLiteral("x[%1]=").arg(j + 1) +
                                formatted(engine::testing::nearestDouble(exact.values[j]));
    }
    expectOutcome(run, act, exact.verdict, expected);
}

// Fifteen digits round the largest doubles up past the range, so their text reads back as an
// overflow; it is still the number the Solve computed.
bool isLargestDoubleText(const QString& text) {
    const double largest = std::numeric_limits<double>::max();
    return text == formatted(largest) || text == formatted(-largest);
}

// The cells a Solve wrote, taken as shown once each is checked to be a number text.
bool takeWrittenCells(CommandRun& run, const Act& act, const Values& values, Contents& expected) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        for (std::size_t j = 0; j < values[i].size(); ++j) {
            const QString text =
                act.after.contents.cell(static_cast<int>(j), static_cast<int>(i) + 1);
            try {
                engine::parseNumberText(text.toStdString());
            } catch (const engine::OverflowError&) {
                if (!isLargestDoubleText(text)) {
                    run.fail("a Solve wrote " + quoted(text) + ", which is beyond the doubles");
                    return false;
                }
            } catch (const std::exception&) {
                run.fail("a Solve wrote " + quoted(text) + ", which is no number");
                return false;
            }
            expected.setCell(static_cast<int>(j), static_cast<int>(i) + 1, text);
        }
    }
    return true;
}

void checkVerdict(CommandRun& run, const Act& act, const Values& values,
                  const engine::testing::Texts& typed) {
    const Verdict verdict = verdictByRanks(typed);
    if (verdict != Verdict::none && act.boxes == std::vector<ShownBox>{overflowBox}) {
        run.expectUnchanged(act, "a Solve beyond the double range");
        return;
    }
    Contents expected = act.before.contents;
    expected.results = resetList;
    if (verdict != Verdict::none && !takeWrittenCells(run, act, values, expected)) {
        return;
    }
    if (verdict == Verdict::unique) {
        // The reduced form of a system with one solution: the identity beside the values, then
        // rows of zeros; each value line repeats its row's right-hand side.
        const auto variables = static_cast<int>(values.front().size()) - 1;
        for (int r = 1; r <= static_cast<int>(values.size()); ++r) {
            for (int c = 0; c < variables; ++c) {
                expected.setCell(c, r, c == r - 1 ? QStringLiteral("1") : QStringLiteral("0"));
            }
            if (r > variables) {
                expected.setCell(variables, r, QStringLiteral("0"));
            } else {
                expected.results << QStringLiteral("x[%1]=").arg(r) +
                                        act.after.contents.cell(variables, r);
            }
        }
    }
    expectOutcome(run, act, verdict, expected);
}

} // namespace

void checkSolve(CommandRun& run, const Act& act) {
    const int rows = act.before.frame.rows.value;
    const int columns = act.before.frame.columns.value;
    Values values;
    engine::testing::Texts typed;
    if (const std::optional<ShownBox> failure =
            readSystem(act.before.contents, rows, columns, values, typed)) {
        run.expectBoxes(act, {*failure});
        run.expectUnchanged(act, "a Solve stopped by a cell that is no number");
        return;
    }
    if (referenceSolves(values)) {
        checkExactly(run, act, values, typed);
    } else {
        checkVerdict(run, act, values, typed);
    }
}

} // namespace random_commands
