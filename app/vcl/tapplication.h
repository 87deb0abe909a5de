#pragma once

// The application object: owns the event loop and shows, in an error box, every exception that a
// command lets escape, after which the program goes on.

#include <QApplication>

#include <exception>
#include <functional>

namespace app {

class TApplication : public QApplication {
    Q_OBJECT

public:
    // Installs the font substitutes, hands the regional decimal symbol to useDecimalSeparator and
    // sets the program's icon before any window exists. useDecimalSeparator is called again
    // whenever the regional settings change.
    TApplication(int& argc, char** argv, std::function<void(char)> useDecimalSeparator);
    ~TApplication() override;

    QString Title() const;

    // Runs one event handler. Qt does not let an exception unwind through its own frames, so a
    // failure stops at the handler's edge and is shown once the event that raised it has been
    // delivered (notify below).
    static void runHandler(const std::function<void()>& handler);
    // Called where a handler's failure is on its way out: runs followUp once the error box for
    // that failure has been closed.
    static void afterFailureShown(std::function<void()> followUp);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    // Called inside a catch block: remembers the exception being handled for showPendingException.
    static void keepFailure();
    void showPendingException();
    void ShowException(const QString& message);

    std::function<void(char)> useDecimalSeparator_;
    static std::exception_ptr pending_;
    static std::function<void()> followUp_;
};

// The one application object, set while it exists.
extern TApplication* Application;

// The error box's text: a "." is added when the message does not end in "." or a character
// whose code is below it.
QString errorBoxText(const QString& message);

} // namespace app
