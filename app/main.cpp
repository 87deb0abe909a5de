#include "app/cli/command_line.h"
#include "app/desktop/desktop_settings.h"
#include "app/ports/engine_ports.h"
#include "app/vcl/tapplication.h"
#include "app/window/tform1.h"
#include "engine/error_text.h"

#include <string>
#include <vector>

namespace {

// The command line reads and writes numbers with the user's decimal symbol, as the window does;
// it builds no Qt GUI object.
int runWithoutWindow(const std::vector<std::string>& arguments) {
    app::useDecimalSeparator(app::systemDecimalSeparator());
    return app::cli::runOnStandardStreams(arguments);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (app::cli::wantsCommandLine(arguments)) {
        return runWithoutWindow(arguments);
    }
    app::TApplication application(argc, argv, app::useDecimalSeparator, engine::errorBoxText);
    app::installDesktopSettings();
    app::TForm1 window;
    app::Form1 = &window;
    window.show();
    app::loadFileArgument(window, app::TApplication::arguments());
    const int status = app::TApplication::exec();
    app::Form1 = nullptr;
    return status;
}
