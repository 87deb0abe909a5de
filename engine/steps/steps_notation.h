#pragma once

// What the three writers share of their notation: a table from atom to text that each form fills
// with its operators, the one table of the letters of the indexed symbols (x1, R1, E1, t1),
// which every form writes with its own subscript, and the Unicode operators that the text and
// HTML forms have in common. Internal to the writers.

#include "engine/steps/steps_document.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::steps {

inline constexpr std::size_t atomCount = static_cast<std::size_t>(Atom::close) + 1;

// An atom's text in one form, empty for the atoms the table leaves out.
using AtomTable = std::array<std::string_view, atomCount>;

struct AtomText {
    Atom atom;
    std::string_view text;
};

template <std::size_t N> constexpr AtomTable atomTable(const AtomText (&rows)[N]) {
    AtomTable table{};
    for (const AtomText& row : rows) {
        table[static_cast<std::size_t>(row.atom)] = row.text;
    }
    return table;
}

// The table with one row written anew.
constexpr AtomTable withRow(AtomTable table, AtomText row) {
    table[static_cast<std::size_t>(row.atom)] = row.text;
    return table;
}

constexpr std::string_view textOf(const AtomTable& table, Atom atom) {
    return table[static_cast<std::size_t>(atom)];
}

// The symbols with an index; every other atom has no letter.
inline constexpr AtomTable letters = atomTable({
    {Atom::variable, "x"},
    {Atom::row, "R"},
    {Atom::equation, "E"},
    {Atom::parameter, "t"},
});

// The text and HTML forms' operators in Unicode.
inline constexpr AtomTable unicodeOperators = atomTable({
    {Atom::vector, "x"},
    {Atom::matrixA, "A"},
    {Atom::augmented, "[A | b]"},
    {Atom::negative, "\u2212"},
    {Atom::plus, " + "},
    {Atom::minus, " \u2212 "},
    {Atom::equals, " = "},
    {Atom::approximately, " \u2248 "},
    {Atom::colon, ": "},
    {Atom::rightArrow, " \u2192 "},
    {Atom::swapArrow, " \u2194 "},
    {Atom::assigns, " = "},
    {Atom::times, "\u00b7"},
    {Atom::determinant, "det A"},
    {Atom::product, " \u00b7 "},
    {Atom::checkMark, " \u2713"},
    {Atom::withIdentity, "[A | I]"},
    {Atom::identityWithInverse, "[I | A\u207b\u00b9]"},
    {Atom::inverseOfA, "A\u207b\u00b9"},
    {Atom::identity, "I"},
    {Atom::open, "("},
    {Atom::close, ")"},
});

// (−1) to the power n, n in superscript digits: "(−1)⁰", as the text and HTML forms write it
// (HTML in <sup> instead, see steps_html.cpp).
inline std::string signPowerText(std::size_t n) {
    static constexpr std::string_view superscripts[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3",
                                                        "\u2074", "\u2075", "\u2076", "\u2077",
                                                        "\u2078", "\u2079"};
    std::string text = "(\u22121)";
    for (const char digit : std::to_string(n)) {
        text += superscripts[digit - '0'];
    }
    return text;
}

// A coefficient in parentheses unless it is a plain number: "(1/2)·R1", "2·R1", "0.25·R1".
inline bool needsParentheses(const ShownValue& value) {
    return value.shape == ShownValue::Shape::fraction || value.approximate ||
           value.powerOfTen.has_value();
}

// Code points, which is what a monospaced column counts.
inline std::size_t displayWidth(std::string_view utf8) {
    std::size_t width = 0;
    for (const char c : utf8) {
        // Every byte but a continuation byte (10xxxxxx) starts a code point.
        width += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return width;
}

} // namespace engine::steps
