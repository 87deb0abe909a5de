// Feeds arbitrary bytes to the saved-system loader and checks what must hold for every file:
// only the load's own failures escape, cells are written in reading order inside the largest
// sheet, and where the block boundaries fall changes nothing. The same file is also read by a
// plain reader written here from the file format alone, with every value worked out exactly and
// rounded by MPFR: the loader must size the sheet, write every cell text and stop with the
// failure exactly as that reading says, and give each value token the same double.
//
// Input layout: byte 0 picks the block size of the second load, byte 1 the decimal separator,
// the rest is the file.

#include "engine/errors.h"
#include "engine/number_text.h"
#include "engine/sheet_ports.h"
#include "engine/system_limits.h"
#include "exact_decimal.h"
#include "files/byte_source.h"
#include "files/file_tokens.h"
#include "files/in_out_error.h"
#include "files/load_command.h"
#include "support/engine_fakes.h"
#include "support/file_fakes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

enum class Failure { none, invalidNumber, countRange, overflow };

struct Outcome {
    std::vector<std::pair<int, int>> sized;
    std::vector<std::string> writes; // "column row text"
    Failure failure = Failure::none;
    std::string error;
    bool operator==(const Outcome&) const = default;
};

std::string cellWrite(int column, int row, std::string_view text) {
    return std::to_string(column) + " " + std::to_string(row) + " " + std::string(text);
}

// What every write of a load must be: after the sheet was sized, in reading order, inside the
// largest sheet, and a text that formatNumber can have written.
void checkWrites(const files::testing::RecordingSizer& sizer,
                 const engine::testing::FakeSheet& sheet) {
    if (sheet.writes.empty()) {
        return;
    }
    if (sizer.calls.size() != 1 || sizer.sheetWritesBefore.front() != 0) {
        fail("a cell written before the sheet was sized");
    }
    const int width = sizer.calls.front().second + 1;
    for (std::size_t index = 0; index < sheet.writes.size(); ++index) {
        const engine::testing::CellWrite& write = sheet.writes[index];
        if (write.column != static_cast<int>(index) % width ||
            write.row != static_cast<int>(index) / width + 1) {
            fail("a cell written out of reading order");
        }
        if (write.column > engine::mostVariables || write.row < 1 ||
            write.row > engine::mostEquations) {
            fail("a cell written outside the largest sheet");
        }
        if (write.text.empty() || write.text.find(' ') != std::string::npos) {
            fail("a cell text that formatNumber cannot have written");
        }
    }
}

// Runs the load, keeping its failure in outcome; only the load's own failures may escape it.
void runLoad(files::MemorySource& source, const files::LoadTargets& targets, Outcome& outcome,
             bool& refused) {
    try {
        files::applySystem(files::readSavedSystem(source), targets);
    } catch (const files::InOutError& e) {
        if (e.code() != files::InOutError::invalidNumericInput) {
            fail("an input/output failure other than a bad number from memory");
        }
        outcome.failure = Failure::invalidNumber;
        outcome.error = e.what();
    } catch (const files::CountRangeError& e) {
        refused = true;
        outcome.failure = Failure::countRange;
        outcome.error = e.what();
    } catch (const engine::OverflowError& e) {
        outcome.failure = Failure::overflow;
        outcome.error = e.what();
    }
}

void checkResults(const Outcome& outcome, const engine::testing::FakeResultList& results) {
    if (!outcome.error.empty() && results.lines != std::vector<std::string>{"untouched"}) {
        fail("a failed load touched the result list");
    }
    if (outcome.error.empty() && results.lines != std::vector<std::string>{"Solution"}) {
        fail("a load left the result list other than reset");
    }
}

Outcome load(std::span<const unsigned char> bytes, std::size_t blockLimit) {
    Outcome outcome;
    engine::EquationModel model;
    engine::testing::FakeSheet sheet;
    files::testing::RecordingSizer sizer(sheet);
    engine::testing::FakeResultList results;
    results.lines = {"untouched"};
    files::MemorySource source(bytes, blockLimit);
    bool refused = false;
    runLoad(source, {model, sizer, sheet, results}, outcome, refused);
    if (refused && !sizer.calls.empty()) {
        fail("counts refused after the sheet was sized");
    }
    if (sizer.calls.size() > 1) {
        fail("the sheet was sized more than once");
    }
    checkWrites(sizer, sheet);
    checkResults(outcome, results);
    outcome.sized = sizer.calls;
    for (const engine::testing::CellWrite& write : sheet.writes) {
        outcome.writes.push_back(cellWrite(write.column, write.row, write.text));
    }
    if (!outcome.sized.empty()) {
        const auto [rows, columns] = outcome.sized.front();
        if (rows != model.numRows || columns != model.numCols) {
            fail("the model's counts differ from the sheet's");
        }
        const auto complete = static_cast<std::size_t>(rows * (columns + 1));
        if (outcome.error.empty() ? outcome.writes.size() != complete
                                  : outcome.writes.size() >= complete) {
            fail("a load wrote the wrong number of cells");
        }
    }
    return outcome;
}

// The plain reader: the file ends at its first byte 26, blanks are the bytes 0 to 32, and a
// token is a run of other bytes cut after 32 bytes for a count or 64 for a value.
class PlainReader {
public:
    explicit PlainReader(std::span<const unsigned char> file) {
        const auto mark = std::find(file.begin(), file.end(), 26);
        bytes_ = std::string_view(reinterpret_cast<const char*>(file.data()),
                                  static_cast<std::size_t>(mark - file.begin()));
    }

    std::string_view token(std::size_t limit) {
        while (at_ < bytes_.size() && isBlank(bytes_[at_])) {
            ++at_;
        }
        const std::size_t start = at_;
        while (at_ < bytes_.size() && at_ - start < limit && !isBlank(bytes_[at_])) {
            ++at_;
        }
        return bytes_.substr(start, at_ - start);
    }

    // Up to and including the next LF; a CR alone ends no line.
    void skipLine() {
        const auto lineFeed = bytes_.find('\n', at_);
        at_ = lineFeed == std::string_view::npos ? bytes_.size() : lineFeed + 1;
    }

private:
    static bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

int hexDigit(char c) {
    const char* digits = "0123456789abcdef0123456789ABCDEF";
    const char* found = c == 0 ? nullptr : std::strchr(digits, c);
    return found == nullptr ? -1 : static_cast<int>(found - digits) % 16;
}

// A sign, then 1 to 8 significant hexadecimal digits after "$", "x", "X", "0x" or "0X", read as
// the bits of a signed 32-bit value that the sign then negates (modulo 2^32), or decimal digits
// within the signed 32-bit range.
std::optional<std::int32_t> plainCount(std::string_view token) {
    const bool negative = !token.empty() && token[0] == '-';
    if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
        token.remove_prefix(1);
    }
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (!token.starts_with(prefix)) {
            continue;
        }
        const std::string_view digits = token.substr(prefix.size());
        std::uint64_t bits = 0;
        int significant = 0;
        for (const char c : digits) {
            const int digit = hexDigit(c);
            significant += bits != 0 || digit > 0 ? 1 : 0;
            if (digit < 0 || significant > 8) {
                return std::nullopt;
            }
            bits = bits * 16 + static_cast<std::uint64_t>(digit);
        }
        if (digits.empty()) {
            return std::nullopt;
        }
        std::int64_t value = bits >= 0x80000000u ? static_cast<std::int64_t>(bits) - 0x100000000
                                                 : static_cast<std::int64_t>(bits);
        value = negative ? -value : value;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    std::int64_t magnitude = 0;
    for (const char c : token) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > (negative ? 0x80000000 : 0x7fffffff)) {
            return std::nullopt;
        }
    }
    if (token.empty()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

struct PlainValue {
    bool tooLarge = false;
    double value = 0.0;
};

// A sign that is not the whole token, digits, optionally "." and digits, optionally "E" or "e",
// a sign and at least one digit. Without a nonzero digit before the exponent it is 0.
std::optional<PlainValue> plainValue(std::string_view token) {
    std::size_t i = 0;
    auto digitAt = [&] { return i < token.size() && token[i] >= '0' && token[i] <= '9'; };
    const bool negative = !token.empty() && token[0] == '-';
    if (!token.empty() && (token[0] == '+' || token[0] == '-') && ++i == token.size()) {
        return std::nullopt;
    }
    std::string digits;
    long fractionDigits = 0;
    for (; digitAt(); ++i) {
        digits += token[i];
    }
    if (i < token.size() && token[i] == '.') {
        for (++i; digitAt(); ++i, ++fractionDigits) {
            digits += token[i];
        }
    }
    long exponent = 0;
    if (i < token.size() && (token[i] == 'E' || token[i] == 'e')) {
        ++i;
        const bool negativeExponent = i < token.size() && token[i] == '-';
        i += i < token.size() && (token[i] == '+' || token[i] == '-') ? 1 : 0;
        const std::size_t start = i;
        // 63 digits at most: beyond 10^4 either way the value is far outside the doubles.
        for (; digitAt(); ++i) {
            exponent = std::min(exponent * 10 + (token[i] - '0'), 10000L);
        }
        if (i == start) {
            return std::nullopt;
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    if (i != token.size()) {
        return std::nullopt;
    }
    const double sign = negative ? -1.0 : 1.0;
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return PlainValue{false, sign * 0.0};
    }
    const oracle::Rounded nearest =
        oracle::roundDecimal(digits.substr(first), exponent - fractionDigits, oracle::binary64);
    return PlainValue{nearest.overflow, nearest.overflow ? 0.0 : sign * nearest.value};
}

// The token functions the loader uses must read each token as the plain reader does, every bit
// of the value included.
void compareToken(std::string_view token, const std::optional<PlainValue>& plain) {
    const std::optional<files::FileValue> loaded = files::parseValueToken(token);
    if (loaded.has_value() != plain.has_value()) {
        fail("a value token accepted by one reading and refused by the other");
    }
    if (loaded &&
        (loaded->tooLarge != plain->tooLarge ||
         (!plain->tooLarge && std::memcmp(&loaded->nearest, &plain->value, sizeof(double)) != 0))) {
        std::fprintf(stderr, "token '%.*s': loader %a, plain reading %a\n",
                     static_cast<int>(token.size()), token.data(), loaded->nearest, plain->value);
        fail("a value token read as another double");
    }
}

void compareCount(std::string_view token, const std::optional<std::int32_t>& plain) {
    if (!token.empty() && files::parseCountToken(token) != plain) {
        fail("a count token read as another count");
    }
}

Outcome plainLoad(std::span<const unsigned char> file) {
    Outcome expected;
    PlainReader reader(file);
    std::optional<std::int32_t> counts[2];
    for (auto& count : counts) {
        const std::string_view token = reader.token(32);
        count = token.empty() ? 0 : plainCount(token);
        compareCount(token, count);
    }
    reader.skipLine();
    if (!counts[0] || !counts[1]) {
        expected.failure = Failure::invalidNumber;
        return expected;
    }
    // The loader's own rule: counts outside the system's limits are refused, unless the file
    // holds no equation at all. The limits are the program's definition rather than something
    // the loader works out, so this reader takes them as they are and checks the rule alone.
    const bool equationsFit =
        *counts[0] >= engine::fewestEquations && *counts[0] <= engine::mostEquations;
    const bool variablesFit =
        *counts[1] >= engine::fewestVariables && *counts[1] <= engine::mostVariables;
    if (*counts[0] != 0 && (!equationsFit || !variablesFit)) {
        expected.failure = Failure::countRange;
        return expected;
    }
    const auto rows = static_cast<std::uint8_t>(*counts[0]);
    const auto columns = static_cast<std::uint8_t>(*counts[1]);
    // A load that fails anywhere changes nothing: the sheet is sized and written only once every
    // value has been read.
    std::vector<std::string> writes;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const std::string_view token = reader.token(64);
            const auto value = token.empty() ? PlainValue{} : plainValue(token);
            if (!token.empty()) {
                compareToken(token, value);
            }
            if (!value || value->tooLarge) {
                expected.failure = value ? Failure::overflow : Failure::invalidNumber;
                return expected;
            }
            if (column == columns) {
                reader.skipLine();
            }
            writes.push_back(cellWrite(column, row, engine::formatNumber(value->value)));
        }
    }
    expected.sized.emplace_back(rows, columns);
    expected.writes = std::move(writes);
    return expected;
}

void compareWithPlainReading(const Outcome& loaded, const Outcome& plain) {
    if (loaded.sized != plain.sized) {
        fail("the sheet sized otherwise than the plain reading says");
    }
    if (loaded.failure != plain.failure) {
        fail("the load ended otherwise than the plain reading says");
    }
    const auto mismatch = std::mismatch(loaded.writes.begin(), loaded.writes.end(),
                                        plain.writes.begin(), plain.writes.end());
    if (mismatch.first != loaded.writes.end() || mismatch.second != plain.writes.end()) {
        std::fprintf(stderr, "loader wrote \"%s\", plain reading \"%s\"\n",
                     mismatch.first != loaded.writes.end() ? mismatch.first->c_str() : "(nothing)",
                     mismatch.second != plain.writes.end() ? mismatch.second->c_str()
                                                           : "(nothing)");
        fail("a cell written otherwise than the plain reading says");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t blockLimit = 1 + data[0] % 16;
    engine::decimalSeparator = (data[1] & 1) != 0 ? ',' : '.';
    const std::span<const unsigned char> file(data + 2, size - 2);
    const Outcome loaded = load(file, 4096);
    if (loaded != load(file, blockLimit)) {
        fail("the block size changed the outcome");
    }
    compareWithPlainReading(loaded, plainLoad(file));
    return 0;
}
