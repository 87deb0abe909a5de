#pragma once

// Draws and edits the equation cells the way the component library's string grid does: the text
// from 2 pixels in, cut off at the cell's edge, and an in-place editor whose every keystroke is
// stored as the cell's text at once.

#include <QStyledItemDelegate>

namespace app {

class SheetDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Where a cell's text starts, measured from the cell's top-left corner.
    static constexpr int textInset = 2;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The whole text of a cell that is cut off at its edge; empty for one that fits.
    static QString toolTipFor(const QStyleOptionViewItem& option, const QModelIndex& index);
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

} // namespace app
