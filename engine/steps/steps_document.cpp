#include "engine/steps/steps_document.h"

#include "engine/number_text.h"
#include "engine/rational_access.h"
#include "engine/steps/exact_row.h"
#include "engine/steps/formula_sum.h"
#include "engine/steps/inverse.h"
#include "engine/steps/step_reasons.h"
#include "engine/steps/value_text_exact.h"
#include "engine/steps/worked_elimination.h"

#include <algorithm>
#include <flint/fmpz.h>
#include <iterator>
#include <string>
#include <unordered_map>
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

void append(Formula& formula, const Formula& more) {
    formula.insert(formula.end(), more.begin(), more.end());
}

// Reads the worked elimination into blocks, converting every value it shows once.
class DocumentBuilder {
public:
    DocumentBuilder(const WorkedElimination& worked, const StepsChoices& choices)
        : worked_(worked), choices_(choices), values_(choices.values) {
        // The typed rows and each pivot group's changed rows at most.
        shownRows_.reserve(worked.equations * (worked.groups.size() + 1U));
    }

    StepsDocument build() &&;
    // The steps of [A | I], whose worked elimination this builder reads, as blocks that share the
    // rows of the document they go into.
    std::vector<StepsBlock> inverseSteps(std::shared_ptr<std::deque<ShownRow>> rows) &&;

private:
    void section(Formula heading) {
        document_.blocks.emplace_back(SectionBlock{std::move(heading)});
    }
    void sentence(Formula words);
    void formulas(std::vector<Formula> lines);
    void matrix(std::vector<Formula> operations, const MatrixSnapshot& snapshot);

    const ShownRow& shownRow(const ExactRow& row);
    ShownValue shown(const fmpz* numerator, const fmpz* denominator) {
        return values_(numerator, denominator);
    }
    ShownValue shown(const Rational& value) {
        return shown(RationalAccess::numerator(value), RationalAccess::denominator(value));
    }
    void addTerm(Sum& sum, const fmpz* numerator, const fmpz* denominator, const Formula& term);
    void addTerm(Sum& sum, const Rational& value, const Formula& term) {
        addTerm(sum, RationalAccess::numerator(value), RationalAccess::denominator(value), term);
    }

    void system();
    Formula equation(std::size_t i, const ExactRow& row, const ShownRow& values);
    Formula operation(const RowOperation& operation);
    void reasons(std::size_t g, std::size_t first, std::size_t last);
    void group(std::size_t g);
    void freeColumn(std::size_t column, std::size_t nextRow);
    void columns();
    // The paths through a row echelon form: the phases after the forward one.
    void backwardPhase(std::size_t firstGroup);
    void backSubstitution();
    void backSubstitutionStep(const BackSubstitution& step);
    void addValueOf(Sum& sum, std::size_t variable);
    void ranks();
    void oneSolution();
    void generalSolution();
    void tuple(const std::vector<Rational>& values, Formula& line);
    std::vector<Formula> vectorForm();
    void contradiction();
    void determinant();
    void valueTerm(Formula& line, const ShownValue& value);
    Formula substituted(std::size_t i, std::size_t direction,
                        const std::vector<ShownValue>& shownValues);
    std::vector<Formula> substitutedAll(std::size_t direction,
                                        const std::vector<ShownValue>& shownValues);
    std::vector<ShownValue> shownAll(const std::vector<Rational>& values);
    void check();
    void inverse();
    void inverseMatrix(const std::vector<std::vector<Rational>>& inverse);
    Formula namedEntries(const std::vector<OutOfDoubleRange>& entries, bool valueWord);
    Formula namedEntry(const OutOfDoubleRange& at, bool firstEntry);
    void beyondRange();
    void tooSmall();
    void outcome();

    const WorkedElimination& worked_;
    const StepsChoices& choices_;
    ValueWriter values_;
    const ShownValue one_ = showValue(Rational(1), choices_.values); // the target's own term
    // Each row of the elimination as shown, by the row it shows; the rows of the matrix shown
    // last, both ways, as an operation leaves all rows but one as they were.
    std::shared_ptr<std::deque<ShownRow>> rows_ = std::make_shared<std::deque<ShownRow>>();
    std::unordered_map<const ExactRow*, const ShownRow*> shownRows_;
    std::vector<const ExactRow*> lastRows_;
    std::vector<const ShownRow*> lastShown_;
    StepsDocument document_;
    std::size_t rightColumns_ = 1;        // of every matrix shown: b's, or I's in [A | I]
    std::vector<ShownValue> shownAnswer_; // the one solution's values, for its check too
};

void DocumentBuilder::sentence(Formula words) {
    settleApproximations(words);
    document_.blocks.emplace_back(SentenceBlock{std::move(words)});
}

void DocumentBuilder::formulas(std::vector<Formula> lines) {
    for (Formula& line : lines) {
        settleApproximations(line);
    }
    document_.blocks.emplace_back(FormulasBlock{std::move(lines)});
}

void DocumentBuilder::matrix(std::vector<Formula> operations, const MatrixSnapshot& snapshot) {
    MatrixBlock block{std::move(operations), {}, rightColumns_};
    const std::size_t count = snapshot.rowCount();
    // A row left as the matrix before showed it needs no lookup.
    const bool follows = lastRows_.size() == count;
    lastRows_.resize(count);
    block.rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const ExactRow& row = snapshot.row(i);
        block.rows.push_back(follows && lastRows_[i] == &row ? lastShown_[i] : &shownRow(row));
        lastRows_[i] = &row;
    }
    lastShown_ = block.rows;
    document_.blocks.emplace_back(std::move(block));
}

const ShownRow& DocumentBuilder::shownRow(const ExactRow& row) {
    auto [at, first] = shownRows_.try_emplace(&row);
    if (first) {
        ShownRow& values = rows_->emplace_back(row.width());
        for (std::size_t j = 0; j < row.width(); ++j) {
            values_.write(row.numerator(j), row.denominator(), values[j]);
        }
        at->second = &values;
    }
    return *at->second;
}

void DocumentBuilder::addTerm(Sum& sum, const fmpz* numerator, const fmpz* denominator,
                              const Formula& term) {
    if (!fmpz_is_zero(numerator)) {
        sum.add(shown(numerator, denominator), fmpz_cmpabs(numerator, denominator) == 0, term);
    }
}

// The typed values are converted once, for the matrix, and the equations take them from there.
void DocumentBuilder::system() {
    section({prose("The system")});
    if (worked_.equations == 0) {
        // Only a file holds no equations (the sheet shows two at least): nothing to write out,
        // and a matrix without rows has no columns to draw.
        sentence({prose("The system has no equations.")});
        return;
    }
    std::vector<Formula> equations;
    for (std::size_t i = 0; i < worked_.start.rowCount(); ++i) {
        const ExactRow& row = worked_.start.row(i);
        equations.push_back(equation(i, row, shownRow(row)));
    }
    formulas(std::move(equations));
    sentence({prose("As a matrix "), symbol(Atom::augmented), prose(":")});
    matrix({}, worked_.start);
}

Formula DocumentBuilder::equation(std::size_t i, const ExactRow& row, const ShownRow& values) {
    const std::size_t n = worked_.variables;
    Formula line;
    line.reserve(3 * n + 4); // E1: 2·x1 + x2 − x3 = 8
    line.push_back(symbol(Atom::equation, i + 1));
    line.push_back(symbol(Atom::colon));
    Sum sum(line);
    for (std::size_t j = 0; j < n; ++j) {
        if (!fmpz_is_zero(row.numerator(j))) {
            sum.add(values[j], fmpz_cmpabs(row.numerator(j), row.denominator()) == 0,
                    {symbol(Atom::variable, j + 1)});
        }
    }
    sum.finish();
    line.push_back(symbol(Atom::equals));
    line.push_back(valuePiece(values[n]));
    return line;
}

// In the chosen notation: "R2 → R2 − 3·R1", "−3·R1 + R2 → R2" or "R2 = R2 − 3·R1", and a scaling
// "R1 → (1/2)·R1", "(1/2)·R1 → R1" or "R1 = (1/2)·R1"; a swap reads "R1 ↔ R3" in each.
Formula DocumentBuilder::operation(const RowOperation& operation) {
    const Piece target = symbol(Atom::row, operation.target + 1U);
    if (operation.kind == OperationKind::swap) {
        return {target, symbol(Atom::swapArrow), symbol(Atom::row, operation.source + 1U)};
    }
    const bool targetLast = choices_.notation == Notation::targetLast;
    const bool addition = operation.kind == OperationKind::addMultiple;
    Formula formula;
    formula.reserve(6); // R2 → R2 − (1/2)·R1
    if (!targetLast) {
        formula.push_back(target);
        formula.push_back(
            symbol(choices_.notation == Notation::equals ? Atom::assigns : Atom::rightArrow));
    }
    Sum sum(formula);
    if (addition && !targetLast) {
        sum.add(one_, true, {target});
    }
    addTerm(sum, RationalAccess::numerator(operation.rawFactor),
            RationalAccess::denominator(operation.rawFactor),
            {symbol(Atom::row, operation.source + 1U)});
    if (addition && targetLast) {
        sum.add(one_, true, {target});
    }
    if (targetLast) {
        formula.push_back(symbol(Atom::rightArrow));
        formula.push_back(target);
    }
    return formula;
}

// With choices.explain, why operations first … last − 1 of group g were taken, one sentence each,
// from the matrix each was made on.
void DocumentBuilder::reasons(std::size_t g, std::size_t first, std::size_t last) {
    if (!choices_.explain) {
        return;
    }
    const PivotGroup& group = worked_.groups[g];
    const std::vector<MatrixSnapshot> single = replayGroup(worked_, g);
    for (std::size_t o = first; o < last; ++o) {
        const MatrixSnapshot& before = o == 0 ? worked_.matrixBefore(g) : single[o - 1];
        sentence(reasonFor(group.operations[o], before, group.column, worked_.path.pivot,
                           choices_.values));
    }
}

void DocumentBuilder::group(std::size_t g) {
    const PivotGroup& group = worked_.groups[g];
    section({prose("Pivot column "), symbol(Atom::variable, group.column + 1U),
             prose(", pivot row "), symbol(Atom::row, group.row + 1U)});
    if (group.operations.empty()) {
        sentence({prose(group.phase == Phase::forward
                            ? "Nothing to do: every entry below the pivot is 0."
                            : "Nothing to do: the pivot is 1 and every other entry of the "
                              "column is 0.")});
        return;
    }
    if (!choices_.singleOperations) {
        std::vector<Formula> operations;
        for (const RowOperation& op : group.operations) {
            operations.push_back(operation(op));
        }
        reasons(g, 0, group.operations.size());
        matrix(std::move(operations), group.after);
        return;
    }
    const std::vector<MatrixSnapshot> single = replayGroup(worked_, g);
    for (std::size_t o = 0; o < single.size(); ++o) {
        reasons(g, o, o + 1);
        std::vector<Formula> operations;
        operations.push_back(operation(group.operations[o]));
        matrix(std::move(operations), single[o]);
    }
}

// A column without a pivot gives a free variable only when the system has solutions.
void DocumentBuilder::freeColumn(std::size_t column, std::size_t nextRow) {
    const Piece variable = symbol(Atom::variable, column + 1);
    const char* const verdict =
        worked_.kind() == SolutionKind::none ? " has no pivot." : " is a free variable.";
    if (nextRow < worked_.equations) {
        sentence({prose("Column "), variable, prose(": every entry from row "),
                  symbol(Atom::row, nextRow + 1), prose(" down is 0, so "), variable,
                  prose(verdict)});
    } else {
        sentence({prose("Column "), variable, prose(": no row is left below the pivots, so "),
                  variable, prose(verdict)});
    }
}

void DocumentBuilder::columns() {
    const bool phases = worked_.path.method != Method::gaussJordan;
    if (phases) {
        section({prose("Forward phase")});
    }
    std::size_t g = 0;
    for (std::size_t k = 0; k < worked_.variables; ++k) {
        if (g < worked_.groups.size() && worked_.groups[g].phase != Phase::backward &&
            worked_.groups[g].column == k) {
            group(g++);
        } else {
            freeColumn(k, g);
        }
    }
    if (worked_.path.method == Method::forwardBackward) {
        backwardPhase(g);
    } else if (worked_.endsAtEchelonForm() && worked_.kind() != SolutionKind::none) {
        backSubstitution();
    }
}

void DocumentBuilder::backwardPhase(std::size_t firstGroup) {
    if (firstGroup < worked_.groups.size()) {
        section({prose("Backward phase")});
    }
    for (std::size_t g = firstGroup; g < worked_.groups.size(); ++g) {
        group(g);
    }
}

// The free variables first, as their parameters, then each pivot row from the last up solved
// for its variable.
void DocumentBuilder::backSubstitution() {
    section({prose("Back substitution")});
    for (std::size_t t = 0; t < worked_.freeColumns.size(); ++t) {
        sentence({symbol(Atom::variable, worked_.freeColumns[t] + 1U), symbol(Atom::equals),
                  symbol(Atom::parameter, t + 1), prose(" (free)")});
    }
    for (const BackSubstitution& step : worked_.backSubstitution) {
        backSubstitutionStep(step);
    }
}

// "From R2: (1/2)·x2 + (1/2)·x3 = 1, so x2 = 2 − x3 = 3.": the row as an equation, the row
// divided by its pivot, and the value that the later variables give, unless there are none.
void DocumentBuilder::backSubstitutionStep(const BackSubstitution& step) {
    const ExactRow& row = worked_.finalMatrix().row(step.row);
    const std::size_t n = worked_.variables;
    const Piece variable = symbol(Atom::variable, step.column + 1U);
    Formula words{prose("From "), symbol(Atom::row, step.row + 1U), symbol(Atom::colon)};
    Sum equation(words);
    for (std::size_t q = step.column; q < n; ++q) {
        addTerm(equation, row.numerator(q), row.denominator(), {symbol(Atom::variable, q + 1)});
    }
    words.insert(words.end(),
                 {symbol(Atom::equals), valuePiece(shown(row.numerator(n), row.denominator())),
                  prose(", so "), variable, symbol(Atom::equals)});
    Sum solved(words);
    addTerm(solved, RationalAccess::numerator(step.constant),
            RationalAccess::denominator(step.constant), {});
    for (const BoundTerm& term : step.terms) {
        addTerm(solved, RationalAccess::numerator(term.coefficient),
                RationalAccess::denominator(term.coefficient),
                {symbol(Atom::variable, term.column + 1U)});
    }
    solved.finish();
    if (!step.terms.empty()) {
        words.push_back(symbol(Atom::equals));
        Sum value(words);
        addValueOf(value, step.column);
    }
    words.push_back(prose("."));
    sentence(std::move(words));
}

// The variable's value: a number, or an affine expression in the parameters.
void DocumentBuilder::addValueOf(Sum& sum, std::size_t variable) {
    addTerm(sum, worked_.particular[variable], {});
    for (std::size_t t = 0; t < worked_.directions.size(); ++t) {
        addTerm(sum, worked_.directions[t][variable], {symbol(Atom::parameter, t + 1)});
    }
    sum.finish();
}

void DocumentBuilder::ranks() {
    section({prose("Outcome")});
    sentence({prose("The rank of "), symbol(Atom::matrixA),
              prose(" is " + std::to_string(worked_.rankOfA()) + " and the rank of "),
              symbol(Atom::augmented),
              prose(" is " + std::to_string(worked_.rankOfAugmented()) + ".")});
    Formula columns{prose("Pivot columns: ")};
    append(columns, variableList(worked_.pivotColumns, Atom::variable, false));
    columns.push_back(prose(worked_.kind() == SolutionKind::none ? "; columns without a pivot: "
                                                                 : "; free columns: "));
    append(columns, variableList(worked_.freeColumns, Atom::variable, false));
    columns.push_back(prose("."));
    sentence(std::move(columns));
}

void DocumentBuilder::oneSolution() {
    if (worked_.variables == 0) {
        // An empty file's system: a list of no values would be an empty formula block.
        sentence({prose("One solution: there are no variables to give values.")});
        return;
    }
    sentence({prose("One solution:")});
    shownAnswer_ = shownAll(worked_.particular);
    std::vector<Formula> lines;
    for (std::size_t j = 0; j < worked_.variables; ++j) {
        lines.push_back(
            {symbol(Atom::variable, j + 1), symbol(Atom::equals), valuePiece(shownAnswer_[j])});
    }
    formulas(std::move(lines));
}

// Each variable in turn: a free one is its parameter, a bound one an affine expression in them.
void DocumentBuilder::generalSolution() {
    Formula intro{prose(worked_.freeColumns.size() == 1
                            ? "Infinitely many solutions, one for each value of the parameter "
                            : "Infinitely many solutions, one for each value of the parameters ")};
    append(intro, variableList(worked_.freeColumns, Atom::parameter, true));
    intro.push_back(prose(":"));
    sentence(std::move(intro));
    std::vector<Formula> lines;
    for (std::size_t j = 0; j < worked_.variables; ++j) {
        Formula line{symbol(Atom::variable, j + 1), symbol(Atom::equals)};
        Sum sum(line);
        addValueOf(sum, j);
        lines.push_back(std::move(line));
    }
    formulas(std::move(lines));
    sentence({prose("In vector form:")});
    formulas(vectorForm());
}

void DocumentBuilder::tuple(const std::vector<Rational>& values, Formula& line) {
    line.push_back(symbol(Atom::open));
    for (std::size_t j = 0; j < values.size(); ++j) {
        if (j > 0) {
            // With a decimal comma, "(1,5; 2)" keeps the values apart.
            line.push_back(Piece{Atom::comma, 0, decimalSeparator == ',' ? ";" : ",", {}});
        }
        line.push_back(valuePiece(shown(values[j])));
    }
    line.push_back(symbol(Atom::close));
}

// x = p, then + t1·v1 and so on, each on a line of its own.
std::vector<Formula> DocumentBuilder::vectorForm() {
    std::vector<Formula> lines(1 + worked_.directions.size());
    lines[0] = {symbol(Atom::vector), symbol(Atom::equals)};
    tuple(worked_.particular, lines[0]);
    for (std::size_t t = 0; t < worked_.directions.size(); ++t) {
        lines[t + 1] = {symbol(Atom::plus), symbol(Atom::parameter, t + 1), symbol(Atom::times)};
        tuple(worked_.directions[t], lines[t + 1]);
    }
    return lines;
}

void DocumentBuilder::contradiction() {
    const Contradiction& c = *worked_.contradiction;
    const Formula reads{valuePiece(shown(Rational())), symbol(Atom::equals),
                        valuePiece(shown(c.value))};
    Formula first{prose("No solution: row "), symbol(Atom::row, c.row + 1U),
                  prose(worked_.endsAtEchelonForm() ? " of the echelon form reads "
                                                    : " of the reduced matrix reads ")};
    append(first, reads);
    first.push_back(prose(", which no values of the variables satisfy."));
    sentence(std::move(first));
    Formula second{prose("It comes from the typed equations: ")};
    Sum sum(second);
    for (std::size_t i = 0; i < c.combination.size(); ++i) {
        addTerm(sum, c.combination[i], {symbol(Atom::equation, i + 1)});
    }
    second.push_back(prose(" gives "));
    append(second, reads);
    second.push_back(prose("."));
    sentence(std::move(second));
}

// The entries as one list, the variables' values first: "x1 = 1E310 and x3 = 2E310", then
// "the entry 1E−600 in row R1, column x2 of the reduced matrix (the row of x1)"; with
// `valueWord`, the values after "The value" or "The values".
Formula DocumentBuilder::namedEntries(const std::vector<OutOfDoubleRange>& entries,
                                      bool valueWord) {
    std::vector<OutOfDoubleRange> ordered;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(ordered),
                 [&](const OutOfDoubleRange& e) { return e.column == worked_.variables; });
    const std::size_t values = ordered.size();
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(ordered),
                 [&](const OutOfDoubleRange& e) { return e.column != worked_.variables; });
    Formula words;
    if (valueWord && values > 0) {
        words.push_back(prose(values == 1 ? "The value " : "The values "));
    }
    for (std::size_t k = 0; k < ordered.size(); ++k) {
        if (k > 0) {
            words.push_back(prose(k + 1 == ordered.size() ? " and " : ", "));
        }
        if (k == values) {
            words.push_back(prose(std::string(k == 0 ? "The " : "the ") +
                                  (ordered.size() - values == 1 ? "entry " : "entries ")));
        }
        append(words, namedEntry(ordered[k], k == values));
    }
    return words;
}

// "x3 = 1E310", or "1E−600 in row R1, column x2 (the row of x1)", the first entry of a list
// saying where it lies: "… column x2 of the reduced matrix (the row of x1)".
Formula DocumentBuilder::namedEntry(const OutOfDoubleRange& at, bool firstEntry) {
    const Rational entry = worked_.reducedMatrix().entry(at.row, at.column);
    const std::size_t bound = worked_.pivotColumns[at.row] + 1U;
    if (at.column == worked_.variables) {
        return {symbol(Atom::variable, bound), symbol(Atom::equals), valuePiece(shown(entry))};
    }
    return {valuePiece(shown(entry)),
            prose(" in row "),
            symbol(Atom::row, at.row + 1U),
            prose(", column "),
            symbol(Atom::variable, at.column + 1U),
            prose(firstEntry ? " of the reduced matrix (the row of " : " (the row of "),
            symbol(Atom::variable, bound),
            prose(")")};
}

void DocumentBuilder::beyondRange() {
    Formula words = namedEntries(worked_.beyondRange, true);
    words.push_back(prose(worked_.beyondRange.size() == 1 ? " does not" : " do not"));
    words.push_back(prose(" fit in a 64-bit real, so Solve stops with \"Floating point "
                          "overflow\"; these steps show the exact values."));
    sentence(std::move(words));
}

void DocumentBuilder::tooSmall() {
    Formula words = namedEntries(worked_.tooSmall, false);
    words.push_back(prose(worked_.tooSmall.size() == 1 ? " is" : " are"));
    words.push_back(prose(" too small for a 64-bit real: Solve writes 0."));
    sentence(std::move(words));
}

// "det A = (−1)⁰ · 2 · (1/2) · (−1) = −1", or "det A = 0: column x3 has no pivot."
void DocumentBuilder::determinant() {
    const std::optional<DeterminantOfA>& det = worked_.determinant;
    if (!det) {
        return;
    }
    Formula line{symbol(Atom::determinant), symbol(Atom::equals)};
    if (det->columnWithoutPivot) {
        line.push_back(valuePiece(shown(Rational())));
        line.push_back(prose(": column "));
        line.push_back(symbol(Atom::variable, *det->columnWithoutPivot + 1U));
        line.push_back(prose(" has no pivot."));
        sentence(std::move(line));
        return;
    }
    line.push_back(symbol(Atom::signPower, det->swaps));
    for (const UnreducedFraction& pivot : det->pivots) {
        line.push_back(symbol(Atom::product));
        valueTerm(line,
                  shown(RationalAccess::numerator(pivot), RationalAccess::denominator(pivot)));
    }
    line.push_back(symbol(Atom::equals));
    line.push_back(valuePiece(shown(det->value)));
    formulas({std::move(line)});
}

// A value put in for a variable or a factor of a product: in parentheses unless it is a plain
// number without sign, so that "2·(−1)" and "2·(1/2)" read as products.
void DocumentBuilder::valueTerm(Formula& line, const ShownValue& value) {
    const bool grouped = value.negative || value.approximate ||
                         value.shape == ShownValue::Shape::fraction || value.powerOfTen.has_value();
    if (grouped) {
        line.push_back(symbol(Atom::open));
    }
    line.push_back(valuePiece(value));
    if (grouped) {
        line.push_back(symbol(Atom::close));
    }
}

// "E1: 2·2 + 3 − (−1) = 8 ✓": the values put into typed equation i, each coefficient before its
// value (a coefficient ±1 only as the sign; a value 0 too, so that each term stands for its
// variable), and the left side as the elimination worked it out exactly: the right-hand side, or
// 0 for a direction of the solutions ("E1 with b = 0: …"), unless the check failed.
Formula DocumentBuilder::substituted(std::size_t i, std::size_t direction,
                                     const std::vector<ShownValue>& shownValues) {
    const std::size_t n = worked_.variables;
    const ExactRow& row = worked_.start.row(i);
    const ShownRow& typed = shownRow(row);
    Formula line{symbol(Atom::equation, i + 1)};
    if (direction > 0) {
        line.push_back(prose(" with b = 0"));
    }
    line.push_back(symbol(Atom::colon));
    bool first = true;
    for (std::size_t j = 0; j < n; ++j) {
        if (fmpz_is_zero(row.numerator(j))) {
            continue;
        }
        ShownValue magnitude = typed[j];
        magnitude.negative = false;
        if (first) {
            if (typed[j].negative) {
                line.push_back(symbol(Atom::negative));
            }
        } else {
            line.push_back(symbol(typed[j].negative ? Atom::minus : Atom::plus));
        }
        first = false;
        if (fmpz_cmpabs(row.numerator(j), row.denominator()) != 0) {
            valueTerm(line, magnitude);
            line.push_back(symbol(Atom::times));
        }
        valueTerm(line, shownValues[j]);
    }
    if (first) {
        line.push_back(valuePiece(shown(Rational())));
    }
    const ShownValue right = direction > 0 ? shown(Rational()) : typed[n];
    line.push_back(symbol(Atom::equals));
    const auto failed = std::find_if(
        worked_.failedChecks.begin(), worked_.failedChecks.end(),
        [&](const FailedCheck& f) { return f.direction == direction && f.equation == i; });
    if (failed == worked_.failedChecks.end()) {
        line.push_back(valuePiece(right));
        line.push_back(symbol(Atom::checkMark));
        return line;
    }
    // Never, while the elimination is right; said rather than hidden if it is not.
    line.push_back(valuePiece(shown(failed->leftSide)));
    line.push_back(prose(", not "));
    line.push_back(valuePiece(right));
    return line;
}

std::vector<Formula> DocumentBuilder::substitutedAll(std::size_t direction,
                                                     const std::vector<ShownValue>& shownValues) {
    std::vector<Formula> lines;
    for (std::size_t i = 0; i < worked_.equations; ++i) {
        lines.push_back(substituted(i, direction, shownValues));
    }
    return lines;
}

std::vector<ShownValue> DocumentBuilder::shownAll(const std::vector<Rational>& values) {
    std::vector<ShownValue> shownValues;
    shownValues.reserve(values.size());
    for (const Rational& value : values) {
        shownValues.push_back(shown(value));
    }
    return shownValues;
}

// The answer put back into the typed equations; a system without a solution has none to check.
void DocumentBuilder::check() {
    if (worked_.kind() == SolutionKind::none || worked_.variables == 0 || worked_.equations == 0) {
        return;
    }
    if (worked_.kind() == SolutionKind::one) {
        sentence({prose("Check, the values put into the typed equations:")});
        formulas(substitutedAll(0, shownAnswer_));
        return;
    }
    sentence({prose("Check, the particular solution (every parameter 0) put into the typed "
                    "equations:")});
    formulas(substitutedAll(0, shownAll(worked_.particular)));
    for (std::size_t t = 0; t < worked_.directions.size(); ++t) {
        sentence({prose("The direction of "), symbol(Atom::parameter, t + 1),
                  prose(" put into the equations with b = 0:")});
        formulas(substitutedAll(t + 1, shownAll(worked_.directions[t])));
    }
}

void DocumentBuilder::outcome() {
    ranks();
    determinant();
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
    check();
    if (!worked_.beyondRange.empty()) {
        beyondRange();
    }
    if (!worked_.tooSmall.empty()) {
        tooSmall();
    }
}

// "A is 3 × 4, not square: it has no inverse.", "A is not invertible: its rank is 2, less than 3;
// column x3 has no pivot.", or the steps of [A | I] to [I | A⁻¹], A⁻¹ and its check.
void DocumentBuilder::inverse() {
    section({prose("Inverse of "), symbol(Atom::matrixA)});
    const InverseOfA inverse = inverseOf(worked_, worked_.path);
    const std::string n = std::to_string(worked_.variables);
    if (inverse.kind == InverseOfA::Kind::notSquare) {
        sentence(
            {symbol(Atom::matrixA), prose(" is " + std::to_string(worked_.equations) + " \u00d7 " +
                                          n + ", not square: it has no inverse.")});
        return;
    }
    if (inverse.kind == InverseOfA::Kind::notInvertible) {
        sentence({symbol(Atom::matrixA),
                  prose(" is not invertible: its rank is " + std::to_string(worked_.rankOfA()) +
                        ", less than " + n + "; column "),
                  symbol(Atom::variable, worked_.freeColumns.front() + 1U),
                  prose(" has no pivot.")});
        return;
    }
    sentence({prose("The same elimination on "), symbol(Atom::withIdentity), prose(" gives "),
              symbol(Atom::identityWithInverse), prose(":")});
    std::vector<StepsBlock> steps = DocumentBuilder(*inverse.worked, choices_).inverseSteps(rows_);
    std::move(steps.begin(), steps.end(), std::back_inserter(document_.blocks));
    inverseMatrix(inverse.inverse);
    Formula check{symbol(Atom::matrixA), symbol(Atom::times), symbol(Atom::inverseOfA),
                  symbol(Atom::equals), symbol(Atom::identity)};
    if (inverse.checks) {
        check.push_back(symbol(Atom::checkMark));
    } else {
        check.push_back(prose(" does not hold")); // never, while the elimination is right
    }
    formulas({std::move(check)});
}

// A⁻¹ on its own, without a bar.
void DocumentBuilder::inverseMatrix(const std::vector<std::vector<Rational>>& inverse) {
    sentence({symbol(Atom::inverseOfA), prose(":")});
    MatrixBlock block{{}, {}, 0};
    for (const std::vector<Rational>& row : inverse) {
        ShownRow& values = rows_->emplace_back(row.size());
        for (std::size_t j = 0; j < row.size(); ++j) {
            values_.write(RationalAccess::numerator(row[j]), RationalAccess::denominator(row[j]),
                          values[j]);
        }
        block.rows.push_back(&values);
    }
    lastRows_.clear();
    document_.blocks.emplace_back(std::move(block));
}

std::vector<StepsBlock>
DocumentBuilder::inverseSteps(std::shared_ptr<std::deque<ShownRow>> rows) && {
    rows_ = std::move(rows);
    rightColumns_ = worked_.equations;
    matrix({}, worked_.start);
    // Only A's columns have pivots: the rest of [A | I] is never a pivot column.
    for (std::size_t g = 0; g < worked_.groups.size(); ++g) {
        group(g);
    }
    return std::move(document_.blocks);
}

StepsDocument DocumentBuilder::build() && {
    document_.blocks.emplace_back(TitleBlock{"Steps of the elimination"});
    system();
    columns();
    outcome();
    if (choices_.inverse && worked_.equations > 0) {
        inverse();
    }
    document_.rows = std::move(rows_);
    return std::move(document_);
}

std::size_t valuesIn(const Formula& formula) {
    std::size_t count = 0;
    for (const Piece& piece : formula) {
        count += piece.atom == Atom::value || piece.atom == Atom::coefficient ? 1 : 0;
    }
    return count;
}

std::size_t valuesIn(const std::vector<Formula>& formulas) {
    std::size_t count = 0;
    for (const Formula& formula : formulas) {
        count += valuesIn(formula);
    }
    return count;
}

} // namespace

// Where the right side of "=" ends: at the next relation or words ("… reads 0 = 2, which …").
namespace {

std::size_t rightSideEnd(const Formula& formula, std::size_t from) {
    for (std::size_t i = from; i < formula.size(); ++i) {
        switch (formula[i].atom) {
        case Atom::prose:
        case Atom::equals:
        case Atom::approximately:
        case Atom::colon:
        case Atom::rightArrow:
        case Atom::swapArrow:
        case Atom::assigns:
            return i;
        default:
            break;
        }
    }
    return formula.size();
}

} // namespace

// One way to write a rounded value: "x1 ≈ −225.8…" and "x2 ≈ 1/3 − (2.5…)·t1", never
// "x1 = −≈225.8…". A relation whose right side holds a rounded value is ≈, and the values there
// carry no ≈ of their own; a tuple's entries keep theirs ("(≈−225.8…, 1, 0)"), as a matrix's do.
void settleApproximations(Formula& formula) {
    for (std::size_t i = 0; i < formula.size(); ++i) {
        if (formula[i].atom != Atom::equals) {
            continue;
        }
        const std::size_t end = rightSideEnd(formula, i + 1);
        const auto outsideTuples = [&](auto&& visit) {
            std::size_t depth = 0;
            for (std::size_t j = i + 1; j < end; ++j) {
                Piece& piece = formula[j];
                depth += piece.atom == Atom::open ? 1 : 0;
                depth -= piece.atom == Atom::close && depth > 0 ? 1 : 0;
                if (depth == 0 && (piece.atom == Atom::value || piece.atom == Atom::coefficient)) {
                    visit(piece.value);
                }
            }
        };
        bool rounded = false;
        outsideTuples([&](const ShownValue& value) { rounded = rounded || value.approximate; });
        if (rounded) {
            formula[i].atom = Atom::approximately;
            outsideTuples([](ShownValue& value) { value.approximate = false; });
        }
    }
}

StepsDocument stepsDocumentOf(const WorkedElimination& worked, const StepsChoices& choices) {
    return DocumentBuilder(worked, choices).build();
}

std::size_t shownValueCount(const StepsDocument& document) {
    struct Count {
        std::size_t operator()(const TitleBlock&) const { return 0; }
        std::size_t operator()(const SectionBlock& b) const { return valuesIn(b.heading); }
        std::size_t operator()(const SentenceBlock& b) const { return valuesIn(b.words); }
        std::size_t operator()(const FormulasBlock& b) const { return valuesIn(b.lines); }
        std::size_t operator()(const MatrixBlock& b) const {
            return valuesIn(b.operations) + b.rows.size() * b.columnCount();
        }
    };
    std::size_t count = 0;
    for (const StepsBlock& block : document.blocks) {
        count += std::visit(Count{}, block);
    }
    return count;
}

} // namespace engine::steps
