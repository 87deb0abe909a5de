/*
 * Builds the texts the random commands type, paste and load, all drawn from one Random so that a
 * seed repeats them. numberText, fractionText and cellText grade what a single cell may hold, and
 * systemRows builds whole augmented systems from them. block and systemBlock turn rows into
 * clipboard text and keep the cells that text should give. savedFile picks a valid file, one with
 * a planted bad value, bad counts, an empty file, a cancelled dialog or a missing file, each with
 * the outcome and message loading must give. Every helper draws from the shared engine, so the
 * order of the draws is part of what a seed reproduces.
 */
#include "random_texts.h"

#include "engine/number_text.h"
#include "files/load_command.h"
#include "window_snapshot.h"

#include <algorithm>
#include <cstdlib>

namespace random_commands {

namespace {

// A minus sign 40 times in 100, otherwise the empty text, so this helper never writes a plus sign.
QString sign(Random& random) {
    return random.percent(40) ? QStringLiteral("-") : QString();
}

// Each digit is drawn on its own, so leading zeros can appear: digits(random, 1, 2) may give "07",
// and numberText then builds "07.5".
QString digits(Random& random, int fewest, int most) {
    QString text;
    const int count = random.between(fewest, most);
    for (int i = 0; i < count; ++i) {
        text += QChar(u'0' + random.between(0, 9));
    }
    return text;
}

// The leading digit is 1 to 9, never zero, and half the time a point and one to three more digits
// follow: "4" or "4.05".
QString mantissa(Random& random) {
    QString text = QString::number(random.between(1, 9));
    if (random.percent(50)) {
        text += u'.' + digits(random, 1, 3);
    }
    return text;
}

// E or e at even odds, and an exponent drawn from lowest to highest, both included. numberText
// asks for 21 to 307 or -307 to -21 for far magnitudes, and systemRows asks for -300 to 300.
QString exponentForm(Random& random, int lowest, int highest) {
    const QString mark = random.percent(50) ? QStringLiteral("E") : QStringLiteral("e");
    return sign(random) + mantissa(random) + mark +
           QString::number(random.between(lowest, highest));
}

// Fixed texts at the edges of parsing and of the double range: tiny and huge magnitudes, a signed
// zero, a leading plus, a missing whole or fraction part, and more digits than a double keeps.
QString oddNumber(Random& random) {
    static const char* const texts[] = {"1E-310",
                                        "4.9E-324",
                                        "2.2250738585072014E-308",
                                        "1.7976931348623157E308",
                                        "-0",
                                        "0.0",
                                        "+7",
                                        ".5",
                                        "5.",
                                        "0.1",
                                        "0.333333333333333",
                                        "3.14159265358979323846",
                                        "1E308",
                                        "123456789012345678"};
    return QString::fromLatin1(random.pick(texts));
}

// Texts that are no number and no fraction: a comma as the point, doubled or lone signs, spaces
// inside or around, and slashes out of place. "1/0" is a fraction over zero.
QString junk(Random& random) {
    static const char* const texts[] = {"abc", "1,5", "--1", "1e",   "1.2.3", "x1",  "1 2",
                                        " ",   " 7",  "7 ",  "+",    "-",     "1/0", "1/1E-400",
                                        "/3",  "1/",  "/",   "1//3", "1/2/3", "a/3"};
    return QString::fromLatin1(random.pick(texts));
}

// Values beyond the largest double, either plain or as a quotient: "1E300/1E-300" is 1E600, and
// "-1/1E-309" is -1E309.
QString beyondTheRange(Random& random) {
    static const char* const texts[] = {"1E400",       "-1E309",       "1E5000",    "2E308",
                                        "1E400/1E300", "1E300/1E-300", "-1/1E-309", "1E5000/3"};
    return QString::fromLatin1(random.pick(texts));
}

// One side of a typed fraction: a small whole number mostly, else any number text.
QString fractionSide(Random& random) {
    // 75 times in 100 a whole number from -12 to 12, zero included. fractionText replaces a zero
    // denominator.
    return random.percent(75) ? QString::number(random.between(-12, 12)) : numberText(random);
}

// The first token gets no separator in front of it. Every later token gets a space, or 5 times in
// 100 a newline.
QString valueLine(const QStringList& row, Random& random) {
    QString line;
    for (qsizetype i = 0; i < row.size(); ++i) {
        // Now and then an equation runs on over the next line: only its end is bound to a line.
        const bool breakHere = i > 0 && random.percent(5);
        line += (i == 0      ? QString()
                 : breakHere ? QStringLiteral("\n")
                             : QStringLiteral(" ")) +
                row[i];
    }
    return line;
}

// A file's number as its cell shows it: the nearest double, in the sheet's number format.
QString formatted(const QString& token) {
    // strtod reads the token to its nearest double, so a long text such as
    // "3.14159265358979323846" comes back in the sheet's own formatting. validFile stores these as
    // the cells a load must write.
    return QString::fromStdString(
        engine::formatNumber(std::strtod(token.toLatin1().constData(), nullptr)));
}

// The counts line gets trailing words 10 times in 100, and each row line gets "  done" after it 10
// times in 100. After that, 10 files in 100 have every newline turned into CRLF, the ones
// valueLine put inside a row as well.
QByteArray fileText(const QString& counts, const Rows& rows, Random& random) {
    QString text = counts + (random.percent(10) ? QStringLiteral(" equations, variables") : "");
    text += u'\n';
    for (const QStringList& row : rows) {
        text += valueLine(row, random) + (random.percent(10) ? QStringLiteral("  done") : "");
        text += u'\n';
    }
    if (random.percent(10)) {
        text.replace(u'\n', QStringLiteral("\r\n"));
    }
    return text.toLatin1();
}

// Half the files are square, and the rest draw the variable count on its own. The expected cells
// are the file's own tokens, formatted, with no fractions, since systemRows defaults to decimals.
SavedFile validFile(Random& random) {
    SavedFile file;
    file.equations = systemCount(random);
    file.variables = random.percent(50) ? file.equations : systemCount(random);
    const Rows rows = systemRows(random, file.equations, file.variables);
    file.bytes =
        fileText(QStringLiteral("%1 %2").arg(file.equations).arg(file.variables), rows, random);
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& token : row) {
            cells << formatted(token);
        }
        file.cells.push_back(cells);
    }
    return file;
}

// Builds a system shaped like a valid one and replaces one token. The column is drawn from 0 to
// variables, so the right-hand side can be the one hit. "1/3" counts as bad because a file holds
// decimals only. 40 times in 100 the value is beyond the double range and the overflow message is
// expected. A failing file keeps no expected cells or counts.
SavedFile brokenValue(Random& random) {
    static const char* const bad[] = {"1,5", "abc", "0x3", "1.2.3", "--1", "1e", "1/3"};
    static const char* const tooLarge[] = {"1e400", "-1E309", "2e308"};
    const int equations = systemCount(random);
    const int variables = systemCount(random);
    Rows rows = systemRows(random, equations, variables);
    const bool overflow = random.percent(40);
    rows[static_cast<std::size_t>(random.between(0, equations - 1))][random.between(0, variables)] =
        QString::fromLatin1(overflow ? random.pick(tooLarge) : random.pick(bad));
    SavedFile file;
    file.bytes = fileText(QStringLiteral("%1 %2").arg(equations).arg(variables), rows, random);
    file.outcome = SavedFile::Outcome::fails;
    file.message = overflow ? QStringLiteral("Floating point overflow.")
                            : QStringLiteral("Invalid numeric input.");
    return file;
}

// Each pair puts one count at 1, 21, 25 or -2. The rows are built with at least one per side, so
// -2 still gives one row, while the header written and the expected message use the pair as given.
// 20 times in 100 the header is "3.0 3" instead, a count that is not a whole number, and the
// numeric-input message is expected.
SavedFile brokenCounts(Random& random) {
    static const int counts[][2] = {{1, 3}, {21, 3}, {3, 1}, {3, 21}, {25, 25}, {-2, 3}};
    const auto& pair = random.pick(counts);
    SavedFile file;
    file.outcome = SavedFile::Outcome::fails;
    if (random.percent(20)) {
        file.bytes = fileText(QStringLiteral("3.0 3"), systemRows(random, 3, 3), random);
        file.message = QStringLiteral("Invalid numeric input.");
        return file;
    }
    const Rows rows = systemRows(random, std::max(pair[0], 1), std::max(pair[1], 1));
    file.bytes = fileText(QStringLiteral("%1 %2").arg(pair[0]).arg(pair[1]), rows, random);
    file.message = QString::fromStdString(
        files::countRangeMessage("The file", "a saved system", pair[0], pair[1]));
    return file;
}

// No equations: the counters go to their least, or to the variables given, and no cell changes.
SavedFile emptyFile(Random& random) {
    static const char* const texts[] = {"", "  \n\n", "0 5\n", "0 0 0\n"};
    SavedFile file;
    file.bytes = random.pick(texts);
    // Only the "0 5" text names a variable count, so the expected count is 5 there and 0 for the
    // others. equations stays 0 and cells stays empty.
    file.variables = file.bytes.startsWith("0 5") ? 5 : 0;
    return file;
}

// Quotes at most the first 100 bytes and adds the full size when the file is longer, so a large
// file's description stays short.
QString preview(const QByteArray& bytes) {
    constexpr qsizetype shown = 100;
    const QString text = QString::fromLatin1(bytes.left(shown));
    return QString::fromStdString(quoted(text)) +
           (bytes.size() > shown ? QStringLiteral("... (%1 bytes)").arg(bytes.size()) : "");
}

} // namespace

// One draw from 1 to 100 picks the kind. 35 give a digit from -9 to 9, 15 a whole number up to
// three digits, 15 a plain decimal, 12 an exponent up to ±20, 11 a far exponent, and the last 12
// the odd texts. For example, a draw of 70 is past 65 and not past 77, so it gives
// exponentForm(random, -20, 20).
QString numberText(Random& random) {
    const int kind = random.between(1, 100);
    if (kind <= 35) {
        return QString::number(random.between(-9, 9));
    }
    if (kind <= 50) {
        return QString::number(random.between(-999, 999));
    }
    if (kind <= 65) {
        return sign(random) + digits(random, 1, 2) + u'.' + digits(random, 1, 3);
    }
    if (kind <= 77) {
        return exponentForm(random, -20, 20);
    }
    if (kind <= 88) {
        return random.percent(50) ? exponentForm(random, 21, 307) : exponentForm(random, -307, -21);
    }
    return oddNumber(random);
}

// 10 times in 100 the result is one of the fixed pairs. The rest join two fractionSide texts with
// "/", or with " / " 15 times in 100.
QString fractionText(Random& random) {
    static const char* const odd[] = {"1E-300/1E300", "1E-160/1E150", "0.3/0.1", "1E300/1E300",
                                      "-0/5",         "4/2",          "1E-3/7",  "1/999999937"};
    if (random.percent(10)) {
        return QString::fromLatin1(random.pick(odd));
    }
    const QString slash = random.percent(15) ? QStringLiteral(" / ") : QStringLiteral("/");
    QString denominator = fractionSide(random);
    if (denominator.toDouble() == 0.0) {
        denominator = QString::number(random.between(1, 12)); // mostly: a zero is junk's
    }
    return fractionSide(random) + slash + denominator;
}

// 62 in 100 are numbers, 8 fractions, 8 the empty text, 12 junk and 10 beyond the range. For
// example, a draw of 85 is past 78 and not past 90, so it gives junk.
QString cellText(Random& random) {
    const int kind = random.between(1, 100);
    if (kind <= 62) {
        return numberText(random);
    }
    if (kind <= 70) {
        return fractionText(random);
    }
    if (kind <= 78) {
        return {};
    }
    return kind <= 90 ? junk(random) : beyondTheRange(random);
}

int systemCount(Random& random) {
    // The limits get a share of their own: a sheet of 20 rows or columns is where an
    // off-by-one in a range shows.
    if (random.percent(6)) {
        // Every count therefore lies in 2 to 20: an end at even odds here, otherwise 2 to 8 85
        // times in 100 and 9 to 20 for the rest.
        return random.percent(50) ? 2 : 20;
    }
    return random.percent(85) ? random.between(2, 8) : random.between(9, 20);
}

// Two rows of one equation when typed exactly: the first over a common denominator d, the second
// its d-fold in whole numbers (1/3 1 1 beside 1 3 3), or with its right-hand side moved, which
// contradicts the first.
void fractionPair(Random& random, QStringList& first, QStringList& second) {
    const int d = random.between(2, 12);
    for (qsizetype c = 0; c < first.size(); ++c) {
        const int numerator = random.between(-9, 9);
        first[c] = QStringLiteral("%1/%2").arg(numerator).arg(d);
        // Only the last column, the right-hand side, may move up by one, 40 times in 100. With d=3
        // and a numerator of 1, the first row holds 1/3 and the second holds 1, or 2 when it
        // moved.
        second[c] = QString::number(c + 1 == first.size() && random.percent(40) ? numerator + 1
                                                                                : numerator);
    }
}

// One draw fixes the style of the whole system: 60 in 100 use digits from -9 to 9, 25 any number
// text, and 15 exponents up to ±300. With fractions, each cell is instead a fraction 20 times in
// 100. Each row has variables+1 cells, the last being the right-hand side.
Rows systemRows(Random& random, int equations, int variables, SystemCells cells) {
    const int kind = random.between(1, 100);
    const bool fractions = cells == SystemCells::withFractions;
    Rows rows(static_cast<std::size_t>(equations));
    for (QStringList& row : rows) {
        for (int c = 0; c <= variables; ++c) {
            row << (fractions && random.percent(20) ? fractionText(random)
                    : kind <= 60                    ? QString::number(random.between(-9, 9))
                    : kind <= 85                    ? numberText(random)
                                                    : exponentForm(random, -300, 300));
        }
    }
    // At most one relation is planted. With fractions, 20 times in 100 two neighbouring rows
    // become a fraction pair. Otherwise a second draw copies one row over another 25 times in 100.
    if (fractions && equations >= 2 && random.percent(20)) {
        const auto first = static_cast<std::size_t>(random.between(0, equations - 2));
        fractionPair(random, rows[first], rows[first + 1]);
    } else if (equations >= 2 && random.percent(25)) {
        const auto from = static_cast<std::size_t>(random.between(0, equations - 1));
        auto to = static_cast<std::size_t>(random.between(0, equations - 2));
        // to is drawn from one row fewer and stepped past from, so it can be any row but from.
        // With 3 equations and from=1, a draw of 1 becomes 2.
        to += to >= from ? 1U : 0U;
        rows[to] = rows[from];
        // Half the copies get a right-hand side of 1, or 2 when the source's was 1. That makes the
        // copy contradict its source instead of repeating it.
        if (random.percent(50)) {
            rows[to].back() =
                rows[from].back() == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
        }
    }
    return rows;
}

// Each cell is a trimmed cellText. The two-space separator is drawn up front, 25 times in 100, for
// blocks of more than one column. Lines end with LF, or CRLF 30 times in 100, and half the blocks
// end with a final line end as well.
Block block(Random& random, int rows, int columns) {
    Block made;
    bool spaced = columns > 1 && random.percent(25);
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        for (int c = 0; c < columns; ++c) {
            QString text = cellText(random).trimmed();
            // A lone column's line has no tab or semicolon to split at, so its spaces or commas
            // would split it. An empty cell makes an empty line, an empty row, but for the last,
            // which ends the text and adds no row.
            if (columns == 1) {
                text.remove(u' ').remove(u',');
                text = text.isEmpty() && r == rows - 1 ? QStringLiteral("0") : text;
            }
            // Once a cell is empty or holds a space or comma, spaced stays false for the rest of
            // the block, because two spaces would no longer split the line back into these cells.
            // The tab-or-semicolon choice is only drawn then.
            spaced = spaced && !text.isEmpty() && !text.contains(u' ') && !text.contains(u',');
            row << text;
        }
        made.cells.push_back(row);
    }
    const QString separator = spaced               ? QStringLiteral("  ")
                              : random.percent(70) ? QStringLiteral("\t")
                                                   : QStringLiteral(";");
    const QString lineEnd = random.percent(30) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QStringList lines;
    for (const QStringList& row : made.cells) {
        lines << row.join(separator);
    }
    made.text = lines.join(lineEnd) + (random.percent(50) ? lineEnd : QString());
    return made;
}

Block systemBlock(Random& random, int rows, int columns) {
    Block made;
    // columns counts the right-hand side, so the system has columns-1 variables. Rows are joined
    // by tabs, and every line ends with a newline, the last one too.
    made.cells = systemRows(random, rows, columns - 1, SystemCells::withFractions);
    if (columns == 1) {
        // A lone column's line has no tab to split at, so a fraction's spaces would split it.
        for (QStringList& row : made.cells) {
            row.front().remove(u' ');
        }
    }
    QStringList lines;
    for (const QStringList& row : made.cells) {
        lines << row.join(u'\t');
    }
    made.text = lines.join(u'\n') + u'\n';
    return made;
}

// 60 in 100 are valid, 15 have a broken value, 12 broken counts and 6 are empty. Of the last 7, 4
// are a cancelled dialog when mayCancel allows it, and the rest are a missing file, or all 7 when
// it does not.
SavedFile savedFile(Random& random, bool mayCancel) {
    const int kind = random.between(1, 100);
    if (kind <= 60) {
        return validFile(random);
    }
    if (kind <= 75) {
        return brokenValue(random);
    }
    if (kind <= 87) {
        return brokenCounts(random);
    }
    if (kind <= 93) {
        return emptyFile(random);
    }
    SavedFile file;
    if (mayCancel && kind <= 97) {
        file.outcome = SavedFile::Outcome::cancelled;
        return file;
    }
    file.exists = false;
    file.outcome = SavedFile::Outcome::fails;
    file.message = QStringLiteral("File not found.");
    return file;
}

// A cancelled dialog or a missing file is named alone. A failing file is described by its expected
// message and a loading file by its counts, each followed by the preview of its bytes.
std::string SavedFile::describe() const {
    if (outcome == Outcome::cancelled) {
        return "nothing (the dialog is cancelled)";
    }
    if (!exists) {
        return "a missing file";
    }
    const QString what =
        outcome == Outcome::fails
            ? QStringLiteral("a file that fails with %1").arg(quoted(message).c_str())
            : QStringLiteral("a file of %1 equations in %2 variables")
                  .arg(equations)
                  .arg(variables);
    return (what + u' ' + preview(bytes)).toStdString();
}

} // namespace random_commands
