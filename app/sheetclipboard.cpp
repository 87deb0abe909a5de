/*
 * Moves sheet blocks to and from the system clipboard: a copy offers the selected range as both
 * tab-separated text and HTML, and a paste parses back the clipboard's plain text only.
 */
#include "app/sheetclipboard.h"

#include "app/sheetrange.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace app {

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
