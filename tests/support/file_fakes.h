#pragma once

// Stand-ins for the window's sizing operation and open-file dialog that remember what the load
// command did to them; the sheet and the result list are the engine's fakes.

#include "files/load_command.h"
#include "support/engine_fakes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace files::testing {

class RecordingSizer : public SheetSizer {
public:
    RecordingSizer() = default;
    // Also notes, at each call, how many writes the sheet had seen by then.
    explicit RecordingSizer(const engine::testing::FakeSheet& sheet) : sheet_(&sheet) {}

    void upravMriezku(std::uint8_t rows, std::uint8_t columns) override {
        calls.emplace_back(rows, columns);
        if (sheet_ != nullptr) {
            sheetWritesBefore.push_back(sheet_->writes.size());
        }
    }

    std::vector<std::pair<int, int>> calls;
    std::vector<std::size_t> sheetWritesBefore;

private:
    const engine::testing::FakeSheet* sheet_ = nullptr;
};

class ScriptedDialog : public OpenFileDialog {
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

} // namespace files::testing
