#include "app/vcl/tapplication.h"

#include "app/vcl/tmessageform.h"

#include <QLocale>
#include <QWidget>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace app {

TApplication* Application = nullptr;

std::exception_ptr TApplication::pending_;
std::function<void()> TApplication::followUp_;

TApplication::TApplication(int& argc, char** argv, std::function<void(char)> useDecimalSeparator,
                           ErrorWording errorText)
    : QApplication(argc, argv), useDecimalSeparator_(std::move(useDecimalSeparator)),
      errorText_(std::move(errorText)) {
    Application = this;
    useDecimalSeparator_(systemDecimalSeparator());
}

TApplication::~TApplication() {
    Application = nullptr;
}

QString TApplication::Title() const {
    return applicationTitle(applicationFilePath());
}

void TApplication::runHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        keepFailure();
    }
}

void TApplication::afterFailureShown(std::function<void()> followUp) {
    followUp_ = std::move(followUp);
}

void TApplication::keepFailure() {
    // The first failure wins; nothing can run after it before it is shown.
    if (!pending_) {
        pending_ = std::current_exception();
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    try {
        handled = QApplication::notify(receiver, event);
    } catch (...) {
        // Only code of ours outside a handler gets here (an event override that throws).
        keepFailure();
    }
    showPendingException();
    return handled;
}

bool TApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        useDecimalSeparator_(systemDecimalSeparator());
    }
    return QApplication::event(event);
}

void TApplication::showPendingException() {
    if (!pending_) {
        // A follow-up whose failure never reached the display (the caller caught it) is dropped.
        followUp_ = nullptr;
        return;
    }
    const std::exception_ptr failure = std::exchange(pending_, nullptr);
    const std::function<void()> followUp = std::exchange(followUp_, nullptr);
    std::string message;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "Unknown exception";
    }
    ShowException(message);
    if (followUp) {
        followUp();
    }
}

void TApplication::ShowException(const std::string& message) {
    // A box cannot take the mouse while a control still holds it.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    if (QWidget* grabber = QWidget::keyboardGrabber()) {
        grabber->releaseKeyboard();
    }
    TMessageForm box(activeWindow(), Title(), QString::fromStdString(errorText_(message)),
                     BoxIcon::Stop);
    runBox(box);
}

QString applicationTitle(const QString& executablePath) {
    // Both separators count, so a path written the Windows way gives the same title.
    const qsizetype folderEnd =
        std::max(executablePath.lastIndexOf(u'/'), executablePath.lastIndexOf(u'\\'));
    QString name = executablePath.mid(folderEnd + 1);
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) {
        name.truncate(dot);
    }
    if (name.isEmpty()) {
        return name;
    }
    return name.left(1) + name.mid(1).toLower();
}

char decimalSeparatorOf(const QLocale& locale) {
    const QString symbol = locale.decimalPoint();
    if (symbol.size() != 1 || symbol.front().unicode() > 127) {
        return '.';
    }
    return static_cast<char>(symbol.front().unicode());
}

char systemDecimalSeparator() {
    return decimalSeparatorOf(QLocale::system());
}

} // namespace app
