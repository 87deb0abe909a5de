#pragma once

// Stand-ins for the window's sheet, result list, sizing operation and open-file dialog that
// remember what the load command did to them.

#include "engine/sheet_ports.h"
#include "files/load_command.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace files_test {

struct CellWrite {
    int column;
    int row;
    std::string text;
};

class RecordingSheet : public engine::CellSheet {
public:
    std::string cellText(engine::SheetIndex column, engine::SheetIndex row) const override {
        const auto found = cells.find({column, row});
        return found == cells.end() ? std::string() : found->second;
    }
    void setCellText(engine::SheetIndex column, engine::SheetIndex row,
                     std::string_view text) override {
        cells[{column, row}] = std::string(text);
        writes.push_back({column, row, std::string(text)});
    }

    std::map<std::pair<int, int>, std::string> cells;
    std::vector<CellWrite> writes;
};

class RecordingResults : public engine::ResultList {
public:
    void clear() override { lines.clear(); }
    void append(std::string_view line) override { lines.emplace_back(line); }

    std::vector<std::string> lines;
};

class RecordingSizer : public files::SheetSizer {
public:
    void upravMriezku(std::uint8_t rows, std::uint8_t columns) override {
        calls.emplace_back(rows, columns);
    }

    std::vector<std::pair<int, int>> calls;
};

class ScriptedDialog : public files::OpenFileDialog {
public:
    explicit ScriptedDialog(std::optional<std::string> answer) : answer_(std::move(answer)) {}
    std::optional<std::string> askForFile() override {
        ++shown;
        return answer_;
    }

    int shown = 0;

private:
    std::optional<std::string> answer_;
};

} // namespace files_test
