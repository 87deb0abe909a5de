#pragma once

// The application object: owns the event loop and shows, in an error box, every exception that a
// command lets escape, after which the program goes on. Beside it, the two things the program
// takes from its surroundings: its title, from the executable's name, and the decimal symbol of
// the user's regional settings.

#include <QApplication>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

class QLocale;

namespace app {

class TApplication : public QApplication {
    Q_OBJECT

public:
    // How the error box words a failure's message (UTF-8 in, UTF-8 out): the program's rule,
    // which its command line words failures with too.
    using ErrorWording = std::function<std::string(std::string_view message)>;

    // Hands the regional decimal symbol to useDecimalSeparator before any window exists, and
    // again whenever the regional settings change.
    TApplication(int& argc, char** argv, std::function<void(char)> useDecimalSeparator,
                 ErrorWording errorText);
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
    void ShowException(const std::string& message);

    std::function<void(char)> useDecimalSeparator_;
    ErrorWording errorText_;
    static std::exception_ptr pending_;
    static std::function<void()> followUp_;
};

// The one application object, set while it exists.
extern TApplication* Application;

// The caption of every message and error box: the executable's file name without its folder and
// without everything from its first ".", the first character as it is and the rest in lower case.
QString applicationTitle(const QString& executablePath);

// The locale's decimal symbol as the single byte the number texts use; "." when the symbol is
// longer than one character or is not plain ASCII (a UTF-8 cell text cannot hold it as one byte).
char decimalSeparatorOf(const QLocale& locale);

// The decimal symbol of the user's regional settings, as above.
char systemDecimalSeparator();

} // namespace app
