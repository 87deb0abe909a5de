// The window's tests start the application as the program does.

#include "app/desktop/desktop_settings.h"
#include "app/ports/engine_ports.h"
#include "support/gui_test.h"

int main(int argc, char** argv) {
    return runGuiTests(argc, argv, app::useDecimalSeparator, app::installDesktopSettings);
}
