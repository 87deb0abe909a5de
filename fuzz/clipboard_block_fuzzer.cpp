// Feeds arbitrary texts to the clipboard's block reader, and arbitrary blocks of cell texts to
// the writer and back to the reader, and checks what must hold for every one:
// - a text read as a block keeps no more than the largest sheet holds, every kept row as wide as
//   the kept part of the widest, and counts the rest: no more rows than lines and no more
//   columns than characters and one, the occupied part within them and holding every kept text,
//   and the kept texts together no longer than the text;
// - a block of cell texts written as copy writes it reads back as the same cells, of the same
//   size, but for a minus sign or an en dash before a digit, which reads as "-".
//
// Input layout: byte 0 picks the decimal symbol (a point or a comma); the rest, read as UTF-8, is
// the text, and the same text split into rows at U+001E and into cells at U+001F is the block.

#include "app/commands/clipboard.h"
#include "app/sheet/clipboard_block.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fprintf(stderr, "property violated: %s\ntext (%lld bytes): '%.*s'\n", what,
                 static_cast<long long>(bytes.size()),
                 static_cast<int>(std::min<qsizetype>(bytes.size(), 400)), bytes.constData());
    std::abort();
}

void checkBounds(const app::CellBlock& block, const QString& text) {
    const app::BlockSize kept{std::min(block.size.rows, app::sheetCells.rows),
                              std::min(block.size.columns, app::sheetCells.columns)};
    if (block.texts.size() != kept.rows) {
        fail("the rows kept are not the block's up to the sheet's", text);
    }
    qsizetype characters = 0;
    for (qsizetype r = 0; r < block.texts.size(); ++r) {
        if (block.texts[r].size() != kept.columns) {
            fail("a kept row is not as wide as the kept columns", text);
        }
        for (qsizetype c = 0; c < kept.columns; ++c) {
            characters += block.texts[r][c].size();
            if (!block.texts[r][c].isEmpty() &&
                (r >= block.occupied.rows || c >= block.occupied.columns)) {
                fail("a kept text lies outside the occupied part", text);
            }
        }
    }
    if (characters > text.size()) {
        fail("the kept texts are longer than the text", text);
    }
    if (block.size.rows > text.count(u'\n') + 1 || block.size.columns > text.size() + 1 ||
        (block.size.rows == 0) != (block.size.columns == 0)) {
        fail("the block's size is not one the text can give", text);
    }
    if (block.occupied.rows > block.size.rows || block.occupied.columns > block.size.columns) {
        fail("the occupied part is larger than the block", text);
    }
}

// The cell as reading gives it back: a minus sign or an en dash before a digit becomes "-".
QString asRead(QString cell) {
    for (qsizetype i = 0; i + 1 < cell.size(); ++i) {
        const bool dash = cell[i] == QChar(0x2212) || cell[i] == QChar(0x2013);
        if (dash && cell[i + 1] >= u'0' && cell[i + 1] <= u'9') {
            cell[i] = u'-';
        }
    }
    return cell;
}

void checkRoundTrip(const QString& text, QChar decimalSymbol) {
    app::CellTexts block;
    qsizetype widest = 0;
    for (const QString& line : text.split(QChar(0x1E))) {
        block.append(line.split(QChar(0x1F)));
        widest = std::max(widest, block.back().size());
    }
    for (QStringList& row : block) {
        row.resize(widest);
    }
    const QString written = app::blockAsText(block, decimalSymbol);
    const app::CellBlock back = app::parseCellBlock(written, decimalSymbol, app::sheetCells);
    if (back.size != app::BlockSize{block.size(), widest}) {
        fail("a written block reads back in another size", text);
    }
    for (qsizetype r = 0; r < back.texts.size(); ++r) {
        for (qsizetype c = 0; c < back.texts[r].size(); ++c) {
            if (back.texts[r][c] != asRead(block[r][c])) {
                fail("a written block reads back with another cell", text);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const QChar decimalSymbol = (data[0] & 1) != 0 ? u',' : u'.';
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                           static_cast<qsizetype>(size - 1));
    checkBounds(app::parseCellBlock(text, decimalSymbol, app::sheetCells), text);
    checkRoundTrip(text, decimalSymbol);
    return 0;
}
