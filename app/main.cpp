#include "app/desktop/desktop_settings.h"
#include "app/ports/engine_ports.h"
#include "app/vcl/tapplication.h"
#include "app/window/tform1.h"

int main(int argc, char** argv) {
    app::TApplication application(argc, argv, app::useDecimalSeparator);
    app::installDesktopSettings();
    app::TForm1 window;
    app::Form1 = &window;
    window.show();
    app::loadFileArgument(window, app::TApplication::arguments());
    const int status = app::TApplication::exec();
    app::Form1 = nullptr;
    return status;
}
