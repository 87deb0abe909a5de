// Feeds arbitrary bytes to the saved-system loader and checks what must hold for every file:
// only the load's own failures escape, cells are written in reading order inside the largest
// sheet, and where the block boundaries fall changes nothing.
//
// Input layout: byte 0 picks the block size of the second load, byte 1 the decimal separator,
// the rest is the file.

#include "engine/errors.h"
#include "engine/number_text.h"
#include "engine/sheet_ports.h"
#include "files/byte_source.h"
#include "files/in_out_error.h"
#include "files/load_command.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

struct Outcome {
    std::vector<std::pair<int, int>> sized;
    std::vector<std::string> writes; // "column row text"
    std::string error;
    bool operator==(const Outcome&) const = default;
};

class Sheet : public engine::CellSheet {
public:
    explicit Sheet(Outcome& outcome) : outcome_(outcome) {}
    std::string cellText(engine::SheetIndex, engine::SheetIndex) const override { return {}; }
    void setCellText(engine::SheetIndex column, engine::SheetIndex row,
                     std::string_view text) override {
        if (outcome_.sized.size() != 1) {
            fail("a cell written before the sheet was sized");
        }
        const int width = outcome_.sized.front().second + 1;
        const auto index = static_cast<int>(outcome_.writes.size());
        if (column != index % width || row != index / width + 1) {
            fail("a cell written out of reading order");
        }
        if (column > 20 || row < 1 || row > 20) {
            fail("a cell written outside the largest sheet");
        }
        if (text.empty() || text.find(' ') != std::string_view::npos) {
            fail("a cell text that formatNumber cannot have written");
        }
        outcome_.writes.push_back(std::to_string(column) + " " + std::to_string(row) + " " +
                                  std::string(text));
    }

private:
    Outcome& outcome_;
};

class Sizer : public files::SheetSizer {
public:
    explicit Sizer(Outcome& outcome) : outcome_(outcome) {}
    void upravMriezku(std::uint8_t rows, std::uint8_t columns) override {
        outcome_.sized.emplace_back(rows, columns);
    }

private:
    Outcome& outcome_;
};

class Results : public engine::ResultList {
public:
    void clear() override { fail("the reader touched the result list"); }
    void append(std::string_view) override { fail("the reader touched the result list"); }
};

Outcome load(std::span<const unsigned char> bytes, std::size_t blockLimit) {
    Outcome outcome;
    engine::EquationModel model;
    Sizer sizer(outcome);
    Sheet sheet(outcome);
    Results results;
    files::MemorySource source(bytes, blockLimit);
    try {
        files::readSavedSystem(source, {model, sizer, sheet, results});
    } catch (const files::InOutError& e) {
        if (e.code() != files::InOutError::invalidNumericInput) {
            fail("an input/output failure other than a bad number from memory");
        }
        outcome.error = e.what();
    } catch (const files::CountRangeError& e) {
        if (!outcome.sized.empty()) {
            fail("counts refused after the sheet was sized");
        }
        outcome.error = e.what();
    } catch (const engine::OverflowError& e) {
        outcome.error = e.what();
    }
    if (outcome.sized.size() > 1) {
        fail("the sheet was sized more than once");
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t blockLimit = 1 + data[0] % 16;
    engine::decimalSeparator = (data[1] & 1) != 0 ? ',' : '.';
    const std::span<const unsigned char> file(data + 2, size - 2);
    if (load(file, 4096) != load(file, blockLimit)) {
        fail("the block size changed the outcome");
    }
    return 0;
}
