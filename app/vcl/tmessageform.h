#pragma once

// The modal message box and the error box: one text, drawn like a word-wrapped label at most
// half the screen wide, an optional stop icon, and one "OK" that both Enter and Escape close.
// The box never grows past the screen's available height: a longer text scrolls inside it,
// and a word too long for a line wraps inside the word, so the whole message can be read and
// the button stays in reach.

#include <QDialog>

#include <functional>

class QPushButton;
class QTextEdit;

namespace app {

enum class BoxIcon { None, Stop };

class TMessageForm : public QDialog {
    Q_OBJECT

public:
    TMessageForm(QWidget* owner, const QString& caption, const QString& text, BoxIcon icon);

    QString text() const;
    BoxIcon icon() const { return icon_; }
    // The text's read-only view.
    QTextEdit* textView() const { return text_; }
    QPushButton* okButton() const { return ok_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTextEdit* text_;
    QPushButton* ok_;
    BoxIcon icon_;
};

// Runs a box modally and returns when it is closed. Tests put their own runner in its place so
// that no box can wait for a user; setBoxRunner returns the one it replaces.
using BoxRunner = std::function<void(TMessageForm& box)>;
BoxRunner setBoxRunner(BoxRunner runner);
void runBox(TMessageForm& box);

// Shows text in the message box, captioned with the application title.
void ShowMessage(const QString& text);

} // namespace app
