// Feeds arbitrary texts to readOperations, the reader of the row operations a student types, and
// checks what it gives:
//
// - an accepted operation keeps the rules of its kind (rows of the system, a target that is not
//   lost, no operation that changes nothing), and its written form reads back as itself, alone
//   and with all the others joined by "; ";
// - a refusal names an operation by a number among those the text holds and by its text, which
//   stands in the input, and says what is wrong in a sentence;
// - the accepted operations apply to exact rows (the first few, so that factors with exponents
//   up to 999 stay cheap), and the check of each matrix typed back as its own entries finds no
//   wrong entry.
//
// The first byte picks the decimal symbol and the number of equations.

#include "engine/number_text.h"
#include "engine/practice/echelon_form.h"
#include "engine/practice/matrix_check.h"
#include "engine/practice/operation_reader.h"
#include "engine/practice/practice_record.h"
#include "support/systems.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using engine::Rational;
using namespace engine::practice;

[[noreturn]] void fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "property violated: %s\ntext (%zu bytes): '%.*s'\n", what, text.size(),
                 static_cast<int>(text.size() > 200 ? 200 : text.size()), text.data());
    std::abort();
}

bool keepsItsRules(const RowOperation& operation, std::uint8_t equations) {
    const Rational one(1);
    const bool rows = operation.target < equations && operation.source < equations;
    switch (operation.kind) {
    case OperationKind::swap:
        return rows && operation.target != operation.source;
    case OperationKind::scale:
        return rows && operation.target == operation.source && !operation.targetFactor.isZero() &&
               operation.targetFactor != one && operation.factor.isZero();
    case OperationKind::addMultiple:
        return rows && operation.target != operation.source && operation.targetFactor == one &&
               !operation.factor.isZero();
    case OperationKind::combine:
        return rows && operation.target != operation.source && !operation.targetFactor.isZero() &&
               operation.targetFactor != one && !operation.factor.isZero();
    }
    return false;
}

void checkAccepted(const OperationReading& reading, std::uint8_t equations, std::string_view text) {
    std::string joined;
    for (const RowOperation& operation : reading.operations) {
        if (!keepsItsRules(operation, equations)) {
            fail("an accepted operation breaks the rules of its kind", text);
        }
        const std::string written = operationText(operation);
        const OperationReading back = readOperations(written, equations);
        if (back.error || back.operations.size() != 1 || back.operations.front() != operation) {
            fail("an operation's written form does not read back as itself", text);
        }
        joined += joined.empty() ? written : "; " + written;
    }
    const OperationReading again = readOperations(joined, equations);
    if (again.error || again.operations != reading.operations) {
        fail("the written forms joined do not read back as the operations", text);
    }
}

void checkRefusal(const OperationError& error, std::string_view text) {
    const std::string message = error.message();
    const std::string opening =
        "Operation " + std::to_string(error.operation) + " (" + error.text + "): ";
    if (error.operation == 0 || error.text.empty() || error.sentence.empty() ||
        error.sentence.back() != '.' || message != opening + error.sentence) {
        fail("a refusal that does not name its operation and say what is wrong", text);
    }
    if (text.find(error.text) == std::string_view::npos) {
        fail("a refusal names an operation text that is not in the input", text);
    }
}

// An m × 3 system of small integers, the same for every input.
engine::EquationModel systemOf(std::uint8_t equations) {
    engine::poleR2 rows;
    for (int i = 0; i < equations; ++i) {
        rows.push_back({double(i % 3 - 1), double(i + 2), double(3 - i % 4), double(i * 5 - 7)});
    }
    return engine::testing::modelOf(rows);
}

// The entries of a matrix as a student would type them: "p/q".
TypedMatrix typedBack(const engine::steps::MatrixSnapshot& matrix) {
    TypedMatrix typed(matrix.rowCount());
    for (std::size_t i = 0; i < matrix.rowCount(); ++i) {
        for (std::size_t j = 0; j < matrix.columnCount(); ++j) {
            typed[i].push_back(matrix.entry(i, j).toString());
        }
    }
    return typed;
}

// Only entries that a cell can hold are typed back: a cell's sides must be numbers of a double.
bool typable(const engine::steps::MatrixSnapshot& matrix) {
    for (std::size_t i = 0; i < matrix.rowCount(); ++i) {
        for (std::size_t j = 0; j < matrix.columnCount(); ++j) {
            if (matrix.entry(i, j).toString().size() > 12) {
                return false;
            }
        }
    }
    return true;
}

void checkApplied(const OperationReading& reading, std::uint8_t equations, std::string_view text) {
    constexpr std::size_t appliedAtMost = 8;
    PracticeRecord record = startPractice(systemOf(equations));
    for (std::size_t k = 0; k < reading.operations.size() && k < appliedAtMost; ++k) {
        apply(record, reading.operations[k]);
        const EchelonState state = echelonStateOf(record.current());
        if (state.reduced && !state.echelon) {
            fail("a reduced matrix that is not in echelon form", text);
        }
        if (typable(record.current()) &&
            !wrongEntries(record.current(), typedBack(record.current())).empty()) {
            fail("a matrix typed back as its own entries has wrong entries", text);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    engine::decimalSeparator = (data[0] & 1) != 0 ? ',' : '.';
    const auto equations = static_cast<std::uint8_t>(1 + (data[0] >> 1) % 20);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const OperationReading reading = readOperations(text, equations);
    if (reading.error) {
        if (!reading.operations.empty()) {
            fail("a refused text gives operations", text);
        }
        checkRefusal(*reading.error, text);
        return 0;
    }
    checkAccepted(reading, equations, text);
    checkApplied(reading, equations, text);
    return 0;
}
