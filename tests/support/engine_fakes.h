#pragma once

// The window as the engine sees it, in a few lines each: a sheet that is a map of cell texts and
// remembers every write in order, a result list that is a vector of lines, and a message box
// that remembers what it showed and what the sheet and the result list looked like at that
// moment. Engine and file-loader tests share them.

#include "engine/sheet_ports.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::testing {

struct CellWrite {
    int column;
    int row;
    std::string text;
};

class FakeSheet : public CellSheet {
public:
    std::string cellText(SheetIndex column, SheetIndex row) const override {
        const auto found = cells.find({column, row});
        return found == cells.end() ? std::string() : found->second;
    }
    void setCellText(SheetIndex column, SheetIndex row, std::string_view text) override {
        cells[{column, row}] = std::string(text);
        writes.push_back({column, row, std::string(text)});
    }

    // Fills rows 1, 2, ... from column 0, as a user types a system; not counted as writes.
    void typeRows(const std::vector<std::vector<std::string>>& rows) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                cells[{static_cast<SheetIndex>(c), static_cast<SheetIndex>(r + 1)}] = rows[r][c];
            }
        }
    }
    // Texts of rows 1..rows, columns 0..cols.
    std::vector<std::vector<std::string>> rowTexts(int rows, int cols) const {
        std::vector<std::vector<std::string>> texts(static_cast<std::size_t>(rows));
        for (int r = 1; r <= rows; ++r) {
            for (int c = 0; c <= cols; ++c) {
                texts[static_cast<std::size_t>(r - 1)].push_back(
                    cellText(static_cast<SheetIndex>(c), static_cast<SheetIndex>(r)));
            }
        }
        return texts;
    }

    std::map<std::pair<SheetIndex, SheetIndex>, std::string> cells;
    std::vector<CellWrite> writes;
};

class FakeResultList : public ResultList {
public:
    void clear() override { lines.clear(); }
    void append(std::string_view line) override { lines.emplace_back(line); }

    std::vector<std::string> lines;
};

class FakeMessageBox : public MessageBox {
public:
    struct Shown {
        std::string text;
        std::size_t sheetWritesBefore;
        std::vector<std::string> resultLinesBefore;
    };

    FakeMessageBox(const FakeSheet& sheet, const FakeResultList& results)
        : sheet_(sheet), results_(results) {}

    void showMessage(std::string_view text) override {
        shown.push_back({std::string(text), sheet_.writes.size(), results_.lines});
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const Shown& s : shown) {
            result.push_back(s.text);
        }
        return result;
    }

    std::vector<Shown> shown;

private:
    const FakeSheet& sheet_;
    const FakeResultList& results_;
};

// The three ports wired together, as the window provides them.
struct FakeWindow {
    FakeSheet sheet;
    FakeResultList results;
    FakeMessageBox messages{sheet, results};
};

} // namespace engine::testing
