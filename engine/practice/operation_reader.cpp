#include "engine/practice/operation_reader.h"

#include "engine/flint_integer.h"
#include "engine/number_text.h"
#include "engine/rational_access.h"

#include <algorithm>
#include <array>
#include <flint/fmpz.h>
#include <optional>
#include <utility>

// Each operation is read by a small recursive descent over its lexemes (a row, a number, a sign,
// an arrow, ...). A refusal is thrown as a Refusal with its sentence and caught once, where the
// operation's number and text are known; an accepted operation costs no string.

namespace engine::practice {

std::string OperationError::message() const {
    return "Operation " + std::to_string(operation) + " (" + text + "): " + sentence;
}

namespace {

struct Refusal {
    std::string sentence;
};

enum class Token {
    row,
    number,
    plus,
    minus,
    times,
    slash,
    open,
    close,
    rightArrow,
    leftArrow,
    equals,
    swapArrow,
    end,
    other,
};

struct Lexeme {
    Token token = Token::end;
    std::size_t begin = 0;
    std::size_t end = 0;
};

struct Symbol {
    std::string_view text;
    Token token;
};

// Longest first where one begins another: "<->" before "<-", "->" before "-".
constexpr std::array<Symbol, 16> symbols{{
    {"<->", Token::swapArrow},
    {"\u2194", Token::swapArrow},
    {"->", Token::rightArrow},
    {"\u2192", Token::rightArrow},
    {"<-", Token::leftArrow},
    {"\u2190", Token::leftArrow},
    {"=", Token::equals},
    {"+", Token::plus},
    {"-", Token::minus},
    {"\u2212", Token::minus},
    {"*", Token::times},
    {"\u00b7", Token::times},
    {"\u22c5", Token::times},
    {"/", Token::slash},
    {"(", Token::open},
    {")", Token::close},
}};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isSign(Token token) {
    return token == Token::plus || token == Token::minus;
}

// The lexemes of one operation's text, one at a time.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    std::string_view text() const { return text_; }
    std::string_view span(std::size_t begin, std::size_t end) const {
        return text_.substr(begin, end - begin);
    }
    const Lexeme& peek() {
        if (!peeked_) {
            next_ = scan();
            peeked_ = true;
        }
        return next_;
    }
    Lexeme next() {
        peek();
        peeked_ = false;
        return next_;
    }

private:
    Lexeme scan();
    bool startsNumber(std::size_t i) const;
    std::size_t numberEnd(std::size_t i) const;
    std::size_t exponentEnd(std::size_t i) const;
    bool isPoint(std::size_t i) const {
        return i < text_.size() && (text_[i] == '.' || text_[i] == decimalSeparator);
    }
    bool digitAt(std::size_t i) const { return i < text_.size() && isDigit(text_[i]); }

    std::string_view text_;
    std::size_t at_ = 0;
    Lexeme next_;
    bool peeked_ = false;
};

Lexeme Scanner::scan() {
    while (at_ < text_.size() && isBlank(text_[at_])) {
        ++at_;
    }
    const std::size_t begin = at_;
    if (at_ == text_.size()) {
        return {Token::end, begin, begin};
    }
    if ((text_[at_] == 'R' || text_[at_] == 'r') && digitAt(at_ + 1)) {
        for (at_ += 1; digitAt(at_); ++at_) {
        }
        return {Token::row, begin, at_};
    }
    if (startsNumber(at_)) {
        at_ = numberEnd(at_);
        return {Token::number, begin, at_};
    }
    for (const Symbol& symbol : symbols) {
        if (text_.substr(at_).starts_with(symbol.text)) {
            at_ += symbol.text.size();
            return {symbol.token, begin, at_};
        }
    }
    return {Token::other, begin, begin + 1};
}

bool Scanner::startsNumber(std::size_t i) const {
    return digitAt(i) || (isPoint(i) && digitAt(i + 1));
}

// Digits, at most one decimal symbol among or before them, and an exponent right after a digit.
std::size_t Scanner::numberEnd(std::size_t i) const {
    for (; digitAt(i); ++i) {
    }
    if (isPoint(i)) {
        for (++i; digitAt(i); ++i) {
        }
    }
    return isDigit(text_[i - 1]) ? exponentEnd(i) : i;
}

// Past "e", an optional sign and digits at i; i itself when they are not there.
std::size_t Scanner::exponentEnd(std::size_t i) const {
    if (i >= text_.size() || (text_[i] != 'e' && text_[i] != 'E')) {
        return i;
    }
    std::size_t j = i + 1;
    const std::string_view rest = text_.substr(j);
    j += rest.starts_with('+') || rest.starts_with('-') ? 1 : rest.starts_with("\u2212") ? 3 : 0;
    if (!digitAt(j)) {
        return i;
    }
    for (; digitAt(j); ++j) {
    }
    return j;
}

// The exponents a factor may have, so that no text asks for a power of ten beyond all use.
constexpr long largestExponent = 999;

struct NumberParts {
    FlintInteger digits;
    long fractionDigits = 0;
    long exponent = 0;
};

// The digits, their count after the decimal symbol and the exponent of a number lexeme.
NumberParts partsOf(std::string_view text) {
    NumberParts parts;
    std::string digits;
    std::size_t i = 0;
    bool afterPoint = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (isDigit(text[i])) {
            digits += text[i];
            parts.fractionDigits += afterPoint ? 1 : 0;
        } else {
            afterPoint = true; // the one decimal symbol
        }
    }
    fmpz_set_str(parts.digits.get(), digits.c_str(), 10);
    if (i == text.size()) {
        return parts;
    }
    const std::string_view exponent = text.substr(i + 1);
    const bool negative = exponent.starts_with('-') || exponent.starts_with("\u2212");
    for (const char c : exponent) {
        if (isDigit(c) && parts.exponent <= largestExponent) {
            parts.exponent = parts.exponent * 10 + (c - '0');
        }
    }
    if (parts.exponent > largestExponent) {
        throw Refusal{"'" + std::string(text) + "' has an exponent beyond 999."};
    }
    parts.exponent = negative ? -parts.exponent : parts.exponent;
    return parts;
}

Rational numberValue(std::string_view text) {
    NumberParts parts = partsOf(text);
    const long power = parts.exponent - parts.fractionDigits;
    FlintInteger scale;
    fmpz_set_ui(scale.get(), 10);
    fmpz_pow_ui(scale.get(), scale.get(), static_cast<ulong>(power < 0 ? -power : power));
    if (power >= 0) {
        fmpz_mul(parts.digits.get(), parts.digits.get(), scale.get());
        fmpz_one(scale.get());
    }
    return canonicalRational(parts.digits.get(), scale.get());
}

// One row with its factor, as typed.
struct Term {
    Rational factor{1};
    std::size_t row = 0;        // counted from 1, and 1000 for any number that no system reaches
    std::string_view rowDigits; // as typed
    bool bare = true;           // no factor and no divisor typed
};

struct Side {
    std::vector<Term> terms;
    bool rowAlone = false; // one row, with no sign, factor or divisor
};

// A row's number from its digits, saturated where no system reaches.
std::size_t rowNumber(std::string_view digits) {
    constexpr std::size_t beyondEveryRow = 1000;
    std::size_t row = 0;
    for (const char c : digits) {
        row = std::min(row * 10 + static_cast<std::size_t>(c - '0'), beyondEveryRow);
    }
    return row;
}

class OperationParser {
public:
    OperationParser(std::string_view text, std::size_t number, std::uint8_t equations)
        : scanner_(text), number_(number), equations_(equations) {}

    RowOperation operation();

private:
    Side side();
    Term term(Rational factor);
    Term rowAtom();
    Term rowOf(const Lexeme& row) const;
    Rational parenthesizedFactor();
    Rational fraction(const Lexeme& first);
    Rational divisor(std::size_t termBegin);
    void skipSign(Rational& sign);
    Lexeme expect(Token token);
    void checkRows(const Side& side) const;
    RowOperation swap(const Side& left, const Side& right) const;
    RowOperation replacement(const Term& target, const std::vector<Term>& terms) const;
    [[noreturn]] void cannotRead(const Lexeme& at) const;
    std::string quoted(std::size_t begin, std::size_t end) const {
        return "'" + std::string(scanner_.span(begin, end)) + "'";
    }

    Scanner scanner_;
    std::size_t number_;
    std::uint8_t equations_;
};

// What cannot be read is quoted from where reading stopped to the next blank, or whole when
// the operation ended too soon.
void OperationParser::cannotRead(const Lexeme& at) const {
    const std::string_view text = scanner_.text();
    std::size_t begin = 0;
    std::size_t end = text.size();
    if (at.token != Token::end) {
        begin = at.begin;
        for (end = begin; end < text.size() && !isBlank(text[end]); ++end) {
        }
    }
    throw Refusal{"Cannot read " + quoted(begin, end) + " in operation " + std::to_string(number_) +
                  "."};
}

Lexeme OperationParser::expect(Token token) {
    if (scanner_.peek().token != token) {
        cannotRead(scanner_.peek());
    }
    return scanner_.next();
}

RowOperation OperationParser::operation() {
    const Side left = side();
    const Lexeme arrow = scanner_.next();
    if (arrow.token != Token::rightArrow && arrow.token != Token::leftArrow &&
        arrow.token != Token::equals && arrow.token != Token::swapArrow) {
        cannotRead(arrow);
    }
    const Side right = side();
    expect(Token::end);
    checkRows(left);
    checkRows(right);
    if (arrow.token == Token::swapArrow) {
        return swap(left, right);
    }
    if (left.rowAlone) {
        return replacement(left.terms.front(), right.terms);
    }
    if (arrow.token == Token::leftArrow) {
        throw Refusal{quoted(arrow.begin, arrow.end) +
                      " points at the row that changes: write that row alone on its left."};
    }
    if (right.rowAlone) {
        return replacement(right.terms.front(), left.terms);
    }
    throw Refusal{"Neither side of " + quoted(arrow.begin, arrow.end) +
                  " is a row alone: write the row that changes alone on one side."};
}

// A sign, when one comes next, multiplied into `sign`; a second one right after it is refused.
void OperationParser::skipSign(Rational& sign) {
    if (!isSign(scanner_.peek().token)) {
        return;
    }
    const Lexeme first = scanner_.next();
    sign = first.token == Token::minus ? -sign : sign;
    if (isSign(scanner_.peek().token)) {
        throw Refusal{quoted(first.begin, scanner_.peek().end) +
                      " is two signs in a row: keep one."};
    }
}

Side OperationParser::side() {
    Side side;
    const bool signedFirst = isSign(scanner_.peek().token);
    do {
        Rational sign(1);
        skipSign(sign);
        side.terms.push_back(term(std::move(sign)));
    } while (isSign(scanner_.peek().token));
    side.rowAlone = !signedFirst && side.terms.size() == 1 && side.terms.front().bare;
    return side;
}

// A row with a factor before it, a divisor after it, both or neither: "3R1", "(1/2)·R1", "R1/2",
// "(R1)". A "(" starts a factor unless a row follows it.
Term OperationParser::term(Rational factor) {
    const std::size_t begin = scanner_.peek().begin;
    std::optional<Term> row;
    bool typedFactor = false;
    if (scanner_.peek().token == Token::number) {
        factor = factor * fraction(scanner_.next());
        typedFactor = true;
    } else if (scanner_.peek().token == Token::open) {
        scanner_.next();
        if (scanner_.peek().token == Token::row) {
            row = rowOf(scanner_.next());
            expect(Token::close);
        } else {
            factor = factor * parenthesizedFactor();
            typedFactor = true;
        }
    }
    if (!row) {
        if (typedFactor && scanner_.peek().token == Token::times) {
            scanner_.next();
        }
        row = rowAtom();
    }
    Term term = std::move(*row);
    term.factor = std::move(factor);
    term.bare = !typedFactor;
    if (scanner_.peek().token == Token::slash) {
        term.factor = term.factor / divisor(begin);
        term.bare = false;
    }
    return term;
}

Term OperationParser::rowOf(const Lexeme& row) const {
    Term term;
    term.rowDigits = scanner_.span(row.begin + 1, row.end);
    term.row = rowNumber(term.rowDigits);
    return term;
}

// "R1", or "(R1)" after a factor.
Term OperationParser::rowAtom() {
    const bool parenthesized = scanner_.peek().token == Token::open;
    if (parenthesized) {
        scanner_.next();
    }
    Term term = rowOf(expect(Token::row));
    if (parenthesized) {
        expect(Token::close);
    }
    return term;
}

// After "(": a sign or none, a number or a fraction, ")".
Rational OperationParser::parenthesizedFactor() {
    Rational sign(1);
    skipSign(sign);
    Rational value = sign * fraction(expect(Token::number));
    expect(Token::close);
    return value;
}

// A number, or two numbers with "/" between them, the second one with a sign or none, as a
// cell's fraction takes it: "3/-4".
Rational OperationParser::fraction(const Lexeme& first) {
    Rational value = numberValue(scanner_.span(first.begin, first.end));
    if (scanner_.peek().token != Token::slash) {
        return value;
    }
    scanner_.next();
    Rational sign(1);
    skipSign(sign);
    const Lexeme second = expect(Token::number);
    const Rational denominator = numberValue(scanner_.span(second.begin, second.end));
    if (denominator.isZero()) {
        throw Refusal{quoted(first.begin, second.end) + " divides by 0."};
    }
    return sign * value / denominator;
}

// After a row: "/" and a number, with a sign or none.
Rational OperationParser::divisor(std::size_t termBegin) {
    scanner_.next();
    Rational sign(1);
    skipSign(sign);
    const Lexeme number = expect(Token::number);
    const Rational value = numberValue(scanner_.span(number.begin, number.end));
    if (value.isZero()) {
        throw Refusal{quoted(termBegin, number.end) + " divides by 0."};
    }
    return sign * value;
}

void OperationParser::checkRows(const Side& side) const {
    for (const Term& term : side.terms) {
        if (term.row == 0 || term.row > equations_) {
            const std::size_t first = term.rowDigits.find_first_not_of('0');
            const std::string_view digits =
                first == std::string_view::npos ? "0" : term.rowDigits.substr(first);
            throw Refusal{"R" + std::string(digits) + ": the system has " +
                          std::to_string(equations_) +
                          (equations_ == 1 ? " equation." : " equations.")};
        }
    }
}

RowOperation OperationParser::swap(const Side& left, const Side& right) const {
    if (!left.rowAlone || !right.rowAlone) {
        throw Refusal{"A swap exchanges two rows as they are: write them without a factor or "
                      "a sign."};
    }
    const auto first = static_cast<std::uint8_t>(left.terms.front().row - 1);
    const auto second = static_cast<std::uint8_t>(right.terms.front().row - 1);
    if (first == second) {
        const RowOperation same = swapOf(first, second);
        throw Refusal{operationText(same) + " changes nothing."};
    }
    return swapOf(first, second);
}

// The terms written back as they were typed, target first: "R2 → R2 − 3·R1 + R3".
std::string typedText(const Term& target, const std::vector<Term>& terms) {
    std::string text = "R";
    text += std::to_string(target.row);
    text += " \u2192 ";
    for (const Term& term : terms) {
        appendTerm(text, term.factor, term.row - 1, &term == &terms.front());
    }
    return text;
}

struct RowFactor {
    std::size_t row = 0; // counted from 1
    Rational factor;
};

// The factor of each other row the terms name, those that add up to 0 left out, in the order
// they first appear; the target's own factor goes to targetFactor.
std::vector<RowFactor> otherRows(std::size_t target, const std::vector<Term>& terms,
                                 Rational& targetFactor) {
    std::vector<RowFactor> others;
    for (const Term& term : terms) {
        if (term.row == target) {
            targetFactor = targetFactor + term.factor;
            continue;
        }
        const auto same = std::find_if(others.begin(), others.end(), [&](const RowFactor& other) {
            return other.row == term.row;
        });
        if (same == others.end()) {
            others.push_back({term.row, term.factor});
        } else {
            same->factor = same->factor + term.factor;
        }
    }
    std::erase_if(others, [](const RowFactor& other) { return other.factor.isZero(); });
    return others;
}

RowOperation OperationParser::replacement(const Term& target,
                                          const std::vector<Term>& terms) const {
    Rational targetFactor(0);
    const std::vector<RowFactor> others = otherRows(target.row, terms, targetFactor);
    const auto row = static_cast<std::uint8_t>(target.row - 1);
    if (others.size() > 1) {
        throw Refusal{typedText(target, terms) + " adds two rows at once: write two operations."};
    }
    if (others.empty()) {
        if (targetFactor.isZero()) {
            throw Refusal{"A row cannot be scaled by 0."};
        }
        if (targetFactor == Rational(1)) {
            throw Refusal{typedText(target, terms) + " changes nothing."};
        }
        return scalingOf(row, std::move(targetFactor));
    }
    const auto source = static_cast<std::uint8_t>(others.front().row - 1);
    if (targetFactor.isZero()) {
        const RowOperation kept = replacementOf(row, Rational(1), source, others.front().factor);
        throw Refusal{typedText(target, terms) + " would lose R" + std::to_string(target.row) +
                      ": write " + operationText(kept) + ", or swap the rows."};
    }
    return replacementOf(row, std::move(targetFactor), source, others.front().factor);
}

std::string_view withoutBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

OperationReading readOperations(std::string_view text, std::uint8_t equations) {
    OperationReading reading;
    std::size_t number = 0;
    for (std::size_t begin = 0; begin <= text.size();) {
        const std::size_t end = std::min(text.find_first_of(";\n\r", begin), text.size());
        const std::string_view operation = withoutBlanks(text.substr(begin, end - begin));
        begin = end + 1;
        if (operation.empty()) {
            continue;
        }
        ++number;
        try {
            reading.operations.push_back(OperationParser(operation, number, equations).operation());
        } catch (const Refusal& refusal) {
            reading.operations.clear();
            reading.error = OperationError{number, std::string(operation), refusal.sentence};
            return reading;
        }
    }
    return reading;
}

} // namespace engine::practice
