#include "app/sheet/clipboard_block.h"

#include "app/sheet/sheet_range.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>

#include <algorithm>

namespace app {

namespace {

bool isSpace(QChar c) {
    return c == u' ' || c == QChar::Nbsp;
}

QString withoutOuterSpaces(QStringView text) {
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && isSpace(text[first])) {
        ++first;
    }
    while (end > first && isSpace(text[end - 1])) {
        --end;
    }
    return text.sliced(first, end - first).toString();
}

QStringList splitLine(const QString& line) {
    if (line.contains(u'\t')) {
        return line.split(u'\t');
    }
    if (line.contains(u';')) {
        return line.split(u';');
    }
    static const QRegularExpression spaces(QStringLiteral("[ \\x{00A0}]+"));
    return withoutOuterSpaces(line).split(spaces, Qt::SkipEmptyParts);
}

} // namespace

CellBlock parseCellBlock(const QString& text) {
    CellBlock block;
    qsizetype widest = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        if (withoutOuterSpaces(line).isEmpty()) {
            continue;
        }
        QStringList row;
        for (const QString& cell : splitLine(line.toString())) {
            row << withoutOuterSpaces(cell);
        }
        widest = std::max(widest, row.size());
        block << row;
    }
    for (QStringList& row : block) {
        while (row.size() < widest) {
            row << QString();
        }
    }
    return block;
}

QString blockAsText(const CellBlock& block) {
    QStringList lines;
    for (const QStringList& row : block) {
        lines << row.join(u'\t');
    }
    return lines.join(u'\n');
}

QString blockAsHtml(const CellBlock& block) {
    QString html = QStringLiteral("<table>");
    for (const QStringList& row : block) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : row) {
            html += QStringLiteral("<td>") + cell.toHtmlEscaped() + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

void copySelectionToClipboard(const TStringGrid& grid) {
    const CellBlock block = rangeTexts(grid, selectedRange(grid));
    auto* data = new QMimeData;
    data->setText(blockAsText(block));
    data->setHtml(blockAsHtml(block));
    QGuiApplication::clipboard()->setMimeData(data);
}

CellBlock clipboardBlock() {
    return parseCellBlock(QGuiApplication::clipboard()->text());
}

} // namespace app
