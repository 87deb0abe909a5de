/*
 * Builds the check panel (a grid, a verdict label and three buttons), fills the grid from the
 * matrix before an operation, and compares what the student typed with the engine's expected
 * result. begin stores the matrix and the operation in checked_, which check and operation later
 * read, so begin has to come first for them to mean anything. The panel itself only marks entries:
 * Apply and Cancel are passed on as the confirmed and cancelled signals, and the owner acts on
 * them.
 */
#include "app/practice/matrix_check_panel.h"

#include "app/ports/engine_ports.h"
#include "app/sheet/sheet_range.h"
#include "engine/practice/matrix_check.h"
#include "engine/practice/row_operation.h"
#include "engine/steps/worked_elimination.h"

#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

#include <string>

namespace app {

namespace {

// Reads every cell as trimmed text, row by row. A cell with no item reads as an empty string, so
// the result always has the grid's shape.
engine::practice::TypedMatrix typedIn(const QTableWidget& grid) {
    engine::practice::TypedMatrix typed(static_cast<std::size_t>(grid.rowCount()));
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QTableWidgetItem* item = grid.item(r, c);
            typed[static_cast<std::size_t>(r)].push_back(
                item != nullptr ? item->text().trimmed().toStdString() : std::string());
        }
    }
    return typed;
}

} // namespace

// Both members are values, so begin copies the caller's matrix and operation into them.
struct MatrixCheckPanel::Checked {
    engine::steps::MatrixSnapshot before;
    engine::practice::RowOperation operation;
};

MatrixCheckPanel::~MatrixCheckPanel() = default;

// checked_ is created default-filled by the constructor, so before any begin this returns a
// default operation.
const engine::practice::RowOperation& MatrixCheckPanel::operation() const {
    return checked_->operation;
}

MatrixCheckPanel::MatrixCheckPanel(QWidget* parent)
    : QWidget(parent), checked_(std::make_unique<Checked>()) {
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("checkGrid"));
    grid_->verticalHeader()->setDefaultSectionSize(24);
    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("checkVerdict"));
    verdict_->setWordWrap(true);
    auto* checkButton = new QPushButton(QStringLiteral("Check"), this);
    auto* confirmButton = new QPushButton(QStringLiteral("Apply the operation"), this);
    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {checkButton, confirmButton, cancelButton}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Type the matrix after the operation:"), this));
    layout->addWidget(grid_);
    layout->addWidget(verdict_);
    layout->addLayout(buttons);
    // Focus given to the panel goes to the grid, which is what the owner's setFocus after show
    // relies on.
    setFocusProxy(grid_);
    connect(checkButton, &QPushButton::clicked, this, [this] { check(); });
    // These are signal-to-signal connections: the panel neither applies the operation nor hides
    // itself; its owner does.
    connect(confirmButton, &QPushButton::clicked, this, &MatrixCheckPanel::confirmed);
    connect(cancelButton, &QPushButton::clicked, this, &MatrixCheckPanel::cancelled);
}

void MatrixCheckPanel::begin(const engine::steps::MatrixSnapshot& before,
                             const engine::practice::RowOperation& operation) {
    *checked_ = {before, operation};
    const auto columns = static_cast<int>(before.columnCount());
    // clear drops every old item and the header labels before the resize, so no cell from an
    // earlier begin is left behind.
    grid_->clear();
    grid_->setRowCount(static_cast<int>(before.rowCount()));
    grid_->setColumnCount(columns);
    QStringList headers;
    for (int c = 0; c < columns; ++c) {
        headers << headerText(c, columns);
    }
    grid_->setHorizontalHeaderLabels(headers);
    for (std::size_t r = 0; r < before.rowCount(); ++r) {
        for (std::size_t c = 0; c < before.columnCount(); ++c) {
            // Each cell starts with the value before the operation, so the student only edits the
            // entries that the operation changes.
            grid_->setItem(static_cast<int>(r), static_cast<int>(c),
                           new QTableWidgetItem(fromUtf8(before.entry(r, c).toString())));
        }
    }
    verdict_->setText(QStringLiteral("Each cell holds the value before the operation."));
}

void MatrixCheckPanel::check() {
    const std::vector<engine::practice::WrongEntry> wrong =
        engine::practice::checkResult(checked_->before, checked_->operation, typedIn(*grid_));
    // First undoes the marks of any earlier check (bold, tooltip and background), so a cell the
    // student has corrected stops showing as wrong.
    for (int r = 0; r < grid_->rowCount(); ++r) {
        for (int c = 0; c < grid_->columnCount(); ++c) {
            QTableWidgetItem* item = grid_->item(r, c);
            QFont font = item->font();
            font.setBold(false);
            item->setFont(font);
            item->setToolTip({});
            item->setData(Qt::BackgroundRole, {});
        }
    }
    QStringList named;
    for (const engine::practice::WrongEntry& entry : wrong) {
        QTableWidgetItem* item = grid_->item(entry.row, entry.column);
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
        item->setBackground(QColor(255, 205, 205));
        const QString expected = fromUtf8(entry.expected.toString());
        item->setToolTip(QStringLiteral("Should be %1").arg(expected));
        // Names each wrong cell by its 1-based row and its column header; for example, row index 1
        // gives "R2, " followed by that column's header text.
        named << QStringLiteral("R%1, %2")
                     .arg(entry.row + 1)
                     .arg(headerText(entry.column, grid_->columnCount()));
    }
    // The verdict gives the marks in words as well as in the grid, which keeps them readable
    // without the red background.
    verdict_->setText(wrong.empty()
                          ? QStringLiteral("Every entry is right.")
                          : QStringLiteral("Wrong (in bold, the right value on hover): %1.")
                                .arg(named.join(QStringLiteral("; "))));
}

QString MatrixCheckPanel::verdict() const {
    return verdict_->text();
}

} // namespace app
