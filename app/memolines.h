#pragma once

#include "engine/sheet_ports.h"

namespace app {

class TMemo;

// The engine's result list over the window's memo.
class MemoLines : public engine::ResultList {
public:
    explicit MemoLines(TMemo& memo) : memo_(memo) {}
    void clear() override;
    void append(std::string_view line) override;

private:
    TMemo& memo_;
};

} // namespace app
