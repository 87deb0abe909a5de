#include "support/gui_test.h"

#include "app/vcl/tapplication.h"
#include "engine/error_text.h"

#include <QApplication>
#include <QSettings>
#include <QtTest/QTest>

#include <utility>

namespace {

QtMessageHandler previousHandler = nullptr;

// The item views warn when they are handed an editor they no longer own: a commit or a close
// meant for one editor that reached the view after it was gone.
void failOnItemViewWarnings(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QAbstractItemView::"))) {
        ADD_FAILURE() << "Qt warned: " << message.toStdString();
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
}

} // namespace

void GuiTest::SetUp() {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, settings_.filePath("user"));
        QSettings::setPath(format, QSettings::SystemScope, settings_.filePath("system"));
    }
    previousRunner_ = app::setBoxRunner([this](app::TMessageForm& box) {
        boxes.push_back({box.windowTitle(), box.text(), box.icon(), box.parentWidget()});
    });
    // A modal window seen open at two ticks in a row was not expected by the test.
    QObject::connect(&watchdog_, &QTimer::timeout, &watchdog_, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal == lastModal_) {
            ADD_FAILURE() << "a modal window stayed open: " << modal->windowTitle().toStdString();
            modal->close();
        }
        lastModal_ = modal;
    });
    watchdog_.start(2000);
}

void GuiTest::TearDown() {
    watchdog_.stop();
    app::setBoxRunner(previousRunner_);
}

void GuiTest::showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

int runGuiTests(int argc, char** argv, std::function<void(char)> useDecimalSeparator,
                const std::function<void()>& started) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("LC_ALL", "C");
    ::testing::InitGoogleTest(&argc, argv);
    previousHandler = qInstallMessageHandler(failOnItemViewWarnings);
    app::TApplication application(argc, argv, std::move(useDecimalSeparator), engine::errorBoxText);
    if (started) {
        started();
    }
    return RUN_ALL_TESTS();
}
