#pragma once

#include "files/load_command.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace app {

// The loader's sheet sizing, done by whatever the window passes: its own upravMriezku.
class FormSheetSizer : public files::SheetSizer {
public:
    using Resize = std::function<void(std::uint8_t rows, std::uint8_t columns)>;
    explicit FormSheetSizer(Resize resize) : resize_(std::move(resize)) {}
    void upravMriezku(std::uint8_t rows, std::uint8_t columns) override { resize_(rows, columns); }

private:
    Resize resize_;
};

} // namespace app
