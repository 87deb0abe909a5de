#pragma once

// Stand-ins for the window's sizing operation and open-file dialog that remember what the load
// command did to them; the sheet and the result list are the engine tests' fakes.

#include "files/load_command.h"
#include "support/engine_fakes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace files_test {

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
