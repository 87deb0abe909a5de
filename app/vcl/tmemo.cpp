#include "app/vcl/tmemo.h"

#include <QScrollBar>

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
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void TMemo::clearLines() {
    clear();
}

void TMemo::addLine(const QString& line) {
    // Qt follows appended lines down whenever the view is at its end, as it always is right after
    // a reset; the list is read from its heading, which must stay in view whatever its length.
    QScrollBar* bar = verticalScrollBar();
    const int shown = bar->value();
    appendPlainText(line);
    bar->setValue(shown);
}

void TMemo::setLines(const QString& text) {
    setPlainText(text);
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

} // namespace app
