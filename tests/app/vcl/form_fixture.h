#pragma once

// A fixture for the stand-ins' own widgets: an empty form of the window's size, shown and
// active on the offscreen platform, as the owner of what a test creates; its boxes are recorded
// and a watchdog guards against any other modal window (GuiTest).

#include "app/vcl/tform.h"
#include "support/gui_test.h"

#include <memory>

class FormTest : public GuiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<app::TForm> form;
};
