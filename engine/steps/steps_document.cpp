#include "engine/steps/steps_document.h"

#include "engine/number_text.h"
#include "engine/rational_access.h"
#include "engine/steps/exact_row.h"
#include "engine/steps/steps_forms.h"

#include <flint/fmpz.h>
#include <string>
#include <utility>

namespace engine::steps {
namespace {

Piece symbol(Atom atom, std::size_t index = 0) {
    return Piece{atom, index, {}, {}};
}

Piece prose(std::string words) {
    return Piece{Atom::prose, 0, std::move(words), {}};
}

Piece valuePiece(ShownValue value) {
    return Piece{Atom::value, 0, {}, std::move(value)};
}

// Builds sums with the signs folded in: "2·x1 − x3", "−E1 + (1/2)·E2", never "+ −".
class Sum {
public:
    Sum(Formula& formula, ValueWriter& values) : formula_(formula), values_(values) {}

    // Adds numerator/denominator times `term` (several pieces); a zero adds nothing.
    void add(const fmpz* numerator, const fmpz* denominator, const Formula& term) {
        if (fmpz_is_zero(numerator)) {
            return;
        }
        ShownValue value = values_(numerator, denominator);
        const bool negative = value.negative;
        value.negative = false;
        if (empty_) {
            if (negative) {
                formula_.push_back(symbol(Atom::negative));
            }
        } else {
            formula_.push_back(symbol(negative ? Atom::minus : Atom::plus));
        }
        if (fmpz_cmpabs(numerator, denominator) != 0 || term.empty()) {
            formula_.push_back(
                Piece{term.empty() ? Atom::value : Atom::coefficient, 0, {}, std::move(value)});
        }
        formula_.insert(formula_.end(), term.begin(), term.end());
        empty_ = false;
    }
    void add(const Rational& factor, const Formula& term) {
        add(RationalAccess::numerator(factor), RationalAccess::denominator(factor), term);
    }
    void add(const UnreducedFraction& factor, const Formula& term) {
        add(RationalAccess::numerator(factor), RationalAccess::denominator(factor), term);
    }
    // A sum of nothing reads 0.
    void finish() {
        if (empty_) {
            ShownValue zero;
            zero.digits.assign(1, '0');
            formula_.push_back(valuePiece(std::move(zero)));
        }
    }

private:
    Formula& formula_;
    ValueWriter& values_;
    bool empty_ = true;
};

// "x1 ≈ 0.333…" rather than "x1 = ≈0.333…": an equals sign before an approximate value
// becomes the approximation sign.
void settleApproximations(Formula& formula) {
    for (std::size_t i = 0; i + 1 < formula.size(); ++i) {
        Piece& next = formula[i + 1];
        if (formula[i].atom == Atom::equals && next.atom == Atom::value && next.value.approximate) {
            formula[i].atom = Atom::approximately;
            next.value.approximate = false;
        }
    }
}

class Walk {
public:
    Walk(const WorkedElimination& worked, const StepsChoices& choices, ValueWriter& values,
         StepsWriter& writer)
        : worked_(worked), choices_(choices), values_(values), writer_(writer) {}

    void system();
    void columns();
    void outcome();

private:
    void sentence(Formula words) {
        settleApproximations(words);
        writer_.sentence(words);
    }
    void formulas(std::vector<Formula> lines) {
        for (Formula& line : lines) {
            settleApproximations(line);
        }
        writer_.formulas(lines);
    }
    ShownValue shown(const Rational& value) {
        return values_(RationalAccess::numerator(value), RationalAccess::denominator(value));
    }
    Formula operation(const RowOperation& operation);
    void group(std::size_t g);
    void freeColumn(std::size_t column, std::size_t nextRow);
    void ranks();
    void oneSolution();
    void generalSolution();
    std::vector<Formula> vectorForm();
    void contradiction();
    void beyondRange();

    const WorkedElimination& worked_;
    const StepsChoices& choices_;
    ValueWriter& values_;
    StepsWriter& writer_;
};

void Walk::system() {
    writer_.section({prose("The system")});
    if (worked_.equations == 0) {
        // Only a file holds no equations (the sheet shows two at least): nothing to write out,
        // and a matrix without rows has no columns to draw.
        sentence({prose("The system has no equations.")});
        return;
    }
    std::vector<Formula> equations;
    const std::size_t n = worked_.variables;
    for (std::size_t i = 0; i < worked_.start.rowCount(); ++i) {
        const ExactRow& row = worked_.start.row(i);
        Formula line{symbol(Atom::equation, i + 1), symbol(Atom::colon)};
        Sum sum(line, values_);
        for (std::size_t j = 0; j < n; ++j) {
            sum.add(row.numerator(j), row.denominator(), {symbol(Atom::variable, j + 1)});
        }
        sum.finish();
        line.push_back(symbol(Atom::equals));
        line.push_back(valuePiece(values_(row.numerator(n), row.denominator())));
        equations.push_back(std::move(line));
    }
    formulas(std::move(equations));
    sentence({prose("As a matrix "), symbol(Atom::augmented), prose(":")});
    writer_.matrix({}, worked_.start);
}

Formula Walk::operation(const RowOperation& operation) {
    Formula formula{symbol(Atom::row, operation.target + 1U)};
    if (operation.kind == OperationKind::swap) {
        formula.push_back(symbol(Atom::swapArrow));
        formula.push_back(symbol(Atom::row, operation.source + 1U));
        return formula;
    }
    formula.push_back(symbol(Atom::rightArrow));
    Sum sum(formula, values_);
    if (operation.kind == OperationKind::addMultiple) {
        sum.add(Rational(1), {symbol(Atom::row, operation.target + 1U)});
    }
    sum.add(operation.rawFactor, {symbol(Atom::row, operation.source + 1U)});
    return formula;
}

void Walk::group(std::size_t g) {
    const PivotGroup& group = worked_.groups[g];
    writer_.section({prose("Pivot column "), symbol(Atom::variable, group.column + 1U),
                     prose(", pivot row "), symbol(Atom::row, group.row + 1U)});
    if (group.operations.empty()) {
        sentence({prose("Nothing to do: the pivot is 1 and every other entry of the "
                        "column is 0.")});
        return;
    }
    if (!choices_.singleOperations) {
        std::vector<Formula> operations;
        for (const RowOperation& op : group.operations) {
            operations.push_back(operation(op));
        }
        writer_.matrix(operations, group.after);
        return;
    }
    const std::vector<MatrixSnapshot> single = replayGroup(worked_, g);
    for (std::size_t o = 0; o < single.size(); ++o) {
        writer_.matrix({operation(group.operations[o])}, single[o]);
    }
}

void Walk::freeColumn(std::size_t column, std::size_t nextRow) {
    const Piece variable = symbol(Atom::variable, column + 1);
    if (nextRow < worked_.equations) {
        sentence({prose("Column "), variable, prose(": every entry from row "),
                  symbol(Atom::row, nextRow + 1), prose(" down is 0, so "), variable,
                  prose(" is a free variable.")});
    } else {
        sentence({prose("Column "), variable, prose(": no row is left below the pivots, so "),
                  variable, prose(" is a free variable.")});
    }
}

void Walk::columns() {
    std::size_t g = 0;
    for (std::size_t k = 0; k < worked_.variables; ++k) {
        if (g < worked_.groups.size() && worked_.groups[g].column == k) {
            group(g++);
        } else {
            freeColumn(k, g);
        }
    }
}

Formula variableList(const std::vector<std::uint8_t>& columns, Atom atom, bool byPosition) {
    Formula list;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) {
            list.push_back(prose(", "));
        }
        list.push_back(symbol(atom, byPosition ? i + 1 : columns[i] + 1U));
    }
    if (columns.empty()) {
        list.push_back(prose("none"));
    }
    return list;
}

void Walk::ranks() {
    writer_.section({prose("Outcome")});
    sentence({prose("The rank of "), symbol(Atom::matrixA),
              prose(" is " + std::to_string(worked_.rankOfA()) + " and the rank of "),
              symbol(Atom::augmented),
              prose(" is " + std::to_string(worked_.rankOfAugmented()) + ".")});
    Formula columns{prose("Pivot columns: ")};
    const Formula pivots = variableList(worked_.pivotColumns, Atom::variable, false);
    columns.insert(columns.end(), pivots.begin(), pivots.end());
    columns.push_back(prose("; free columns: "));
    const Formula freeOnes = variableList(worked_.freeColumns, Atom::variable, false);
    columns.insert(columns.end(), freeOnes.begin(), freeOnes.end());
    columns.push_back(prose("."));
    sentence(std::move(columns));
}

void Walk::oneSolution() {
    if (worked_.variables == 0) {
        // An empty file's system: a list of no values would be an empty formula block.
        sentence({prose("One solution: there are no variables to give values.")});
        return;
    }
    sentence({prose("One solution:")});
    std::vector<Formula> lines;
    for (std::size_t j = 0; j < worked_.variables; ++j) {
        lines.push_back({symbol(Atom::variable, j + 1), symbol(Atom::equals),
                         valuePiece(shown(worked_.particular[j]))});
    }
    formulas(std::move(lines));
}

// Each variable in turn: a free one is its parameter, a bound one an affine expression in them.
void Walk::generalSolution() {
    Formula intro{prose(worked_.freeColumns.size() == 1
                            ? "Infinitely many solutions, one for each value of the parameter "
                            : "Infinitely many solutions, one for each value of the parameters ")};
    const Formula parameters = variableList(worked_.freeColumns, Atom::parameter, true);
    intro.insert(intro.end(), parameters.begin(), parameters.end());
    intro.push_back(prose(":"));
    sentence(std::move(intro));
    std::vector<Formula> lines;
    for (std::size_t j = 0; j < worked_.variables; ++j) {
        Formula line{symbol(Atom::variable, j + 1), symbol(Atom::equals)};
        Sum sum(line, values_);
        sum.add(worked_.particular[j], {});
        for (std::size_t t = 0; t < worked_.directions.size(); ++t) {
            sum.add(worked_.directions[t][j], {symbol(Atom::parameter, t + 1)});
        }
        sum.finish();
        lines.push_back(std::move(line));
    }
    formulas(std::move(lines));
    sentence({prose("In vector form:")});
    formulas(vectorForm());
}

// x = p, then + t1·v1 and so on, each on a line of its own.
std::vector<Formula> Walk::vectorForm() {
    auto tuple = [this](const std::vector<Rational>& values, Formula& line) {
        line.push_back(symbol(Atom::open));
        for (std::size_t j = 0; j < values.size(); ++j) {
            if (j > 0) {
                // With a decimal comma, "(1,5; 2)" keeps the values apart.
                line.push_back(Piece{Atom::comma, 0, decimalSeparator == ',' ? ";" : ",", {}});
            }
            line.push_back(valuePiece(shown(values[j])));
        }
        line.push_back(symbol(Atom::close));
    };
    std::vector<Formula> lines(1 + worked_.directions.size());
    lines[0] = {symbol(Atom::vector), symbol(Atom::equals)};
    tuple(worked_.particular, lines[0]);
    for (std::size_t t = 0; t < worked_.directions.size(); ++t) {
        lines[t + 1] = {symbol(Atom::plus), symbol(Atom::parameter, t + 1), symbol(Atom::times)};
        tuple(worked_.directions[t], lines[t + 1]);
    }
    return lines;
}

void Walk::contradiction() {
    const Contradiction& c = *worked_.contradiction;
    const Formula reads{valuePiece(shown(Rational())), symbol(Atom::equals),
                        valuePiece(shown(c.value))};
    Formula first{prose("No solution: row "), symbol(Atom::row, c.row + 1U),
                  prose(" of the reduced matrix reads ")};
    first.insert(first.end(), reads.begin(), reads.end());
    first.push_back(prose(", which no values of the variables satisfy."));
    sentence(std::move(first));
    Formula second{prose("It comes from the typed equations: ")};
    Sum sum(second, values_);
    for (std::size_t i = 0; i < c.combination.size(); ++i) {
        sum.add(c.combination[i], {symbol(Atom::equation, i + 1)});
    }
    second.push_back(prose(" gives "));
    second.insert(second.end(), reads.begin(), reads.end());
    second.push_back(prose("."));
    sentence(std::move(second));
}

void Walk::beyondRange() {
    const BeyondDoubleRange& beyond = *worked_.beyondRange;
    const Rational entry = worked_.finalMatrix().entry(beyond.row, beyond.column);
    const std::size_t bound = worked_.pivotColumns[beyond.row] + 1U;
    Formula words;
    if (beyond.column == worked_.variables) {
        words = {prose("The value "), symbol(Atom::variable, bound), symbol(Atom::equals),
                 valuePiece(shown(entry))};
    } else {
        words = {prose("The entry "),
                 valuePiece(shown(entry)),
                 prose(" in row "),
                 symbol(Atom::row, beyond.row + 1U),
                 prose(", column "),
                 symbol(Atom::variable, beyond.column + 1U),
                 prose(" of the reduced matrix (the row of "),
                 symbol(Atom::variable, bound),
                 prose(")")};
    }
    words.push_back(prose(" does not fit in a 64-bit real, so Solve stops with \"Floating point "
                          "overflow\"; these steps show the exact values."));
    sentence(std::move(words));
}

void Walk::outcome() {
    ranks();
    switch (worked_.kind()) {
    case SolutionKind::one:
        oneSolution();
        break;
    case SolutionKind::infinitelyMany:
        generalSolution();
        break;
    case SolutionKind::none:
        contradiction();
        break;
    }
    if (worked_.beyondRange) {
        beyondRange();
    }
}

} // namespace

void writeSteps(const WorkedElimination& worked, const StepsChoices& choices, ValueWriter& values,
                StepsWriter& writer) {
    writer.title("Steps of the elimination");
    Walk walk(worked, choices, values, writer);
    walk.system();
    walk.columns();
    walk.outcome();
}

std::size_t shownValueCount(const WorkedElimination& worked, const StepsChoices& choices) {
    std::size_t operations = 0;
    for (const PivotGroup& group : worked.groups) {
        operations += group.operations.size();
    }
    const std::size_t matrices = 2 + (choices.singleOperations ? operations : worked.groups.size());
    const std::size_t entries = std::size_t{worked.equations} * (worked.variables + 1U);
    return matrices * entries + operations +
           std::size_t{worked.variables} * (2 + worked.directions.size());
}

std::size_t displayWidth(std::string_view utf8) {
    std::size_t width = 0;
    for (const char c : utf8) {
        // Every byte but a continuation byte (10xxxxxx) starts a code point.
        width += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return width;
}

bool needsParentheses(const ShownValue& value) {
    return value.shape == ShownValue::Shape::fraction || value.approximate ||
           value.powerOfTen.has_value();
}

std::string_view unicodeOperator(Atom atom) {
    switch (atom) {
    case Atom::vector:
        return "x";
    case Atom::matrixA:
        return "A";
    case Atom::augmented:
        return "[A | b]";
    case Atom::negative:
        return "\u2212";
    case Atom::plus:
        return " + ";
    case Atom::minus:
        return " \u2212 ";
    case Atom::equals:
        return " = ";
    case Atom::approximately:
        return " \u2248 ";
    case Atom::colon:
        return ": ";
    case Atom::rightArrow:
        return " \u2192 ";
    case Atom::swapArrow:
        return " \u2194 ";
    case Atom::times:
        return "\u00b7";
    case Atom::open:
        return "(";
    case Atom::close:
        return ")";
    default:
        return {};
    }
}

std::string stepsDocument(StepsForm form, const WorkedElimination& worked,
                          const StepsChoices& choices) {
    switch (form) {
    case StepsForm::latex:
        return stepsLatexDocument(worked, choices);
    case StepsForm::html:
        return stepsHtml(worked, choices);
    case StepsForm::text:
        break;
    }
    return stepsText(worked, choices);
}

} // namespace engine::steps
