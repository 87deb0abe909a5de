// GUI tests run on the offscreen platform in the C locale, whatever the machine has.

#include "app/desktop/desktop_settings.h"
#include "app/ports/engine_ports.h"
#include "app/vcl/tapplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("LC_ALL", "C");
    ::testing::InitGoogleTest(&argc, argv);
    app::TApplication application(argc, argv, app::useDecimalSeparator);
    app::installDesktopSettings();
    return RUN_ALL_TESTS();
}
