#pragma once

#include "engine/sheet_ports.h"

namespace app {

// The engine's messages, each in a message box.
class MessageBoxes : public engine::MessageBox {
public:
    void showMessage(std::string_view text) override;
};

} // namespace app
