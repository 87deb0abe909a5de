#pragma once

// GUI tests that cannot hang. Every box goes to a recorder instead of waiting for a user, and a
// watchdog closes any other modal window that stays open, failing the test instead of letting
// it hang; a program of such tests runs on the offscreen platform in the C locale, whatever the
// machine has. Each test starts with settings of its own, empty, in a temporary folder: none
// reads what the user or another test chose, and none writes the user's.

#include "app/vcl/tmessageform.h"
#include "support/qt_printers.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

struct RecordedBox {
    QString caption;
    QString text;
    app::BoxIcon icon;
    QWidget* owner;
};

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows window, makes it the active window and waits until it is.
    static void showActive(QWidget& window);
    // The folder that holds the test's own settings, as a user's configuration folder does.
    QString userSettingsFolder() const { return settings_.filePath("user"); }

    std::vector<RecordedBox> boxes;

private:
    app::BoxRunner previousRunner_;
    QTimer watchdog_;
    QPointer<QWidget> lastModal_;
    QTemporaryDir settings_;
};

// The main of a GUI test program: runs every test inside the application object, which hands
// the regional decimal symbol to useDecimalSeparator as the program's start-up does; started
// runs once the object exists, before the first test.
int runGuiTests(int argc, char** argv, std::function<void(char)> useDecimalSeparator,
                const std::function<void()>& started = {});
