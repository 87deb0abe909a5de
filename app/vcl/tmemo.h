#pragma once

// The multi-line text box: word-wrapped, without scroll bars, Enter starts a new line and Tab
// moves on to the next control. The program sees it as a list of lines.

#include <QPlainTextEdit>

namespace app {

class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent);

    QStringList lines() const;
    void clearLines();
    // Keeps the view where it is, so a list that was just reset shows its beginning.
    void addLine(const QString& line);
    // Replaces the whole text, as an undo does, and shows its beginning.
    void setLines(const QString& text);
};

} // namespace app
