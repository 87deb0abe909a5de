/*
 * A plain text box that wraps at its width, shows no scroll bars, passes focus on Tab, and reads
 * and writes its text as lines.
 */
#include "app/tmemo.h"

namespace app {

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
}

QStringList TMemo::lines() const {
    const QString text = toPlainText();
    // Splitting empty text would give one empty line, so an empty box reads as having no lines.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void TMemo::clearLines() {
    clear();
}

void TMemo::addLine(const QString& line) {
    appendPlainText(line);
}

} // namespace app
