/*
 * Runs the practice window. startOver reads the sheet into a PracticeHistory, and operations then
 * come from the typed line, from a hint or from a confirmed check; showState redraws everything
 * after each change. history_ stays null until a sheet has been read successfully, and most
 * actions return early while it is. outcome_ holds the worked elimination of the start, made once
 * per successful startOver, and feeds the status line and the exported document. The window also
 * watches the sheet to warn when it no longer matches the start, and it closes when its owner
 * closes.
 */
#include "app/practice/practice_window.h"

#include "app/ports/engine_ports.h"
#include "app/practice/matrix_check_panel.h"
#include "app/practice/matrix_layout.h"
#include "app/practice/practice_history.h"
#include "app/practice/practice_sheet.h"
#include "app/steps/steps_choices.h"
#include "app/vcl/tstringgrid.h"
#include "engine/practice/echelon_form.h"
#include "engine/practice/hint.h"
#include "engine/practice/operation_notation.h"
#include "engine/practice/operation_reader.h"
#include "engine/practice/practice_document.h"
#include "engine/practice/row_operation.h"
#include "engine/practice/status_line.h"
#include "engine/steps/steps_forms.h"
#include "engine/steps/steps_writers.h"
#include "engine/steps/worked_elimination.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace app {

namespace {

using engine::practice::PracticeRecord;

// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, as in the main window.
const std::array<QKeySequence, 1> undoKeys{QKeySequence(Qt::CTRL | Qt::Key_Z)};
const std::array<QKeySequence, 2> redoKeys{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                           QKeySequence(Qt::CTRL | Qt::Key_Y)};

// Compares the whole key combination, modifiers included, so Ctrl+Shift+Z matches only the redo
// entry and not Ctrl+Z.
template <std::size_t n>
bool isOneOf(const std::array<QKeySequence, n>& keys, const QKeyEvent& pressed) {
    return std::ranges::find(keys, QKeySequence(pressed.keyCombination())) != keys.end();
}

// The object name lets the label be found by name, and mouse selection lets its message be copied.
QLabel* wrappedLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The system a record starts from, as a model of its exact entries, for the steps' outcome.
engine::EquationModel systemOf(const engine::steps::MatrixSnapshot& start) {
    engine::EquationModel model;
    model.numRows = static_cast<std::uint8_t>(start.rowCount());
    // numCols counts only A's columns, because the snapshot's last column is b: a 3×4 [A | b]
    // gives numRows 3 and numCols 3.
    model.numCols = static_cast<std::uint8_t>(start.columnCount() - 1);
    // matrix only gets zeros of the right shape; the exact entries go into typedFractions, one for
    // every cell.
    model.matrix.assign(start.rowCount(), engine::poleR(start.columnCount(), 0.0));
    model.typedFractions.assign(start.rowCount(),
                                std::vector<std::optional<engine::Rational>>(start.columnCount()));
    for (std::size_t i = 0; i < start.rowCount(); ++i) {
        for (std::size_t j = 0; j < start.columnCount(); ++j) {
            model.typedFractions[i][j] = start.entry(i, j);
        }
    }
    return model;
}

QString textOf(const engine::steps::Formula& formula) {
    return fromUtf8(engine::steps::formulaText(formula));
}

QString operationsCount(std::size_t count) {
    return count == 1 ? QStringLiteral("1 operation") : QStringLiteral("%1 operations").arg(count);
}

// Every row operation on the steps' path; Gaussian elimination's path ends at the row echelon
// form, from which the steps substitute back rather than reduce.
std::size_t operationsOf(const engine::steps::WorkedElimination& steps) {
    // Adds up the operations of all the pivot groups.
    std::size_t count = 0;
    for (const engine::steps::PivotGroup& group : steps.groups) {
        count += group.operations.size();
    }
    return count;
}

} // namespace

PracticeWindow::PracticeWindow(TStringGrid& sheet, QWidget* owner)
    : QWidget(owner, Qt::Window), sheet_(sheet), saveDialog_(this),
      saveQuestion_([this] { return saveDialog_.ask(); }) {
    setWindowTitle(QStringLiteral("Practice the elimination"));
    createControls();
    bindKeys();
    watchSheet();
    // The filter on the owner lets eventFilter close this window when the owner closes.
    if (owner != nullptr) {
        owner->installEventFilter(this);
    }
    resize(760, 560);
}

PracticeWindow::~PracticeWindow() = default;

// The matrix shown large, beside the list of the operations done.
QLayout* PracticeWindow::createViews() {
    matrix_ = new QTextEdit(this);
    matrix_->setObjectName(QStringLiteral("matrix"));
    matrix_->setReadOnly(true);
    matrix_->setLineWrapMode(QTextEdit::NoWrap);
    // matrixLayout's alignment depends on a fixed-width font, here at one and a half times the
    // system size.
    QFont large = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    large.setPointSizeF(large.pointSizeF() * 1.5);
    matrix_->setFont(large);
    record_ = new QListWidget(this);
    record_->setObjectName(QStringLiteral("record"));
    record_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    record_->setToolTip(QStringLiteral("Click an operation to go back to the matrix after it"));
    record_->setSpacing(3);
    record_->setAlternatingRowColors(true);
    auto* columns = new QGridLayout;
    columns->addWidget(new QLabel(QStringLiteral("The matrix [A | b] now:"), this), 0, 0);
    columns->addWidget(new QLabel(QStringLiteral("Operations done:"), this), 0, 1);
    columns->addWidget(matrix_, 1, 0);
    columns->addWidget(record_, 1, 1);
    // The matrix gets three fifths of the width and the record gets two.
    columns->setColumnStretch(0, 3);
    columns->setColumnStretch(1, 2);
    return columns;
}

void PracticeWindow::createControls() {
    notice_ = wrappedLabel("notice", this);
    QLayout* columns = createViews();
    line_ = new QLineEdit(this);
    line_->setObjectName(QStringLiteral("operation"));
    line_->setPlaceholderText(
        QString::fromUtf8("R2 \u2192 R2 \u2212 3\u00b7R1; R1 \u2194 R3; R1 \u2192 (1/2)\u00b7R1"));
    // This filter lets eventFilter hand the undo and redo keys to the practice when the line is
    // empty.
    line_->installEventFilter(this);
    lineError_ = wrappedLabel("lineError", this);
    status_ = wrappedLabel("status", this);
    hint_ = wrappedLabel("hintText", this);
    auto* operation = new QLabel(QStringLiteral("&Operation (Enter applies it):"), this);
    operation->setBuddy(line_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createValueChoice());
    layout->addWidget(notice_);
    layout->addLayout(columns, 1);
    // The panel starts hidden. checkMyMatrix shows it, and both Cancel and showState hide it.
    check_ = new MatrixCheckPanel(this);
    check_->hide();
    layout->addWidget(check_, 1);
    connect(check_, &MatrixCheckPanel::confirmed, this, [this] { applyChecked(); });
    connect(check_, &MatrixCheckPanel::cancelled, check_, &QWidget::hide);
    layout->addWidget(status_);
    layout->addWidget(hint_);
    layout->addWidget(operation);
    layout->addWidget(line_);
    layout->addWidget(lineError_);
    layout->addWidget(createButtons());
    layout->addWidget(createRecordButtons());
    connect(line_, &QLineEdit::returnPressed, this, [this] { applyLine(); });
    // The row clicked is the number of operations to keep. Row 0 is Start and keeps none, and row
    // k keeps the first k, which shows the matrix after operation k.
    connect(record_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { goBackTo(record_->row(item)); });
    setFocusProxy(line_);
}

QWidget* PracticeWindow::createValueChoice() {
    auto* box = new QWidget(this);
    auto* fractions = new QRadioButton(QStringLiteral("Fractions"), box);
    fractions->setObjectName(QStringLiteral("fractions"));
    // Only decimals_ is kept as a member, since valueStyle reads that button alone.
    fractions->setChecked(true);
    decimals_ = new QRadioButton(QStringLiteral("Decimals"), box);
    decimals_->setObjectName(QStringLiteral("decimals"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(fractions);
    row->addWidget(decimals_);
    row->addStretch();
    // toggled fires both when the button turns on and when it turns off, so switching to either
    // choice redraws the matrix and the record in the new style.
    connect(decimals_, &QRadioButton::toggled, this, [this] { showRecord(); });
    return box;
}

QWidget* PracticeWindow::createButtons() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* apply = new QPushButton(QStringLiteral("Apply"), box);
    undo_ = new QPushButton(QStringLiteral("Undo"), box);
    redo_ = new QPushButton(QStringLiteral("Redo"), box);
    auto* startOverButton = new QPushButton(QStringLiteral("Start over"), box);
    auto* checkButton = new QPushButton(QStringLiteral("Check my matrix"), box);
    checkButton->setToolTip(
        QStringLiteral("Type the matrix you worked out for the operation on the line"));
    connect(checkButton, &QPushButton::clicked, this, [this] { checkMyMatrix(); });
    auto* hint = new QPushButton(QStringLiteral("Hint"), box);
    hint->setObjectName(QStringLiteral("hint"));
    hint->setToolTip(QStringLiteral("The next operation by the Steps window's method and pivot "
                                    "rule, and why"));
    connect(hint, &QPushButton::clicked, this, [this] { showHint(); });
    auto* applyHintButton = new QPushButton(QStringLiteral("Apply hint"), box);
    applyHintButton->setObjectName(QStringLiteral("applyHint"));
    connect(applyHintButton, &QPushButton::clicked, this, [this] { applyHint(); });
    connect(apply, &QPushButton::clicked, this, [this] { applyLine(); });
    connect(undo_, &QPushButton::clicked, this, [this] { undo(); });
    connect(redo_, &QPushButton::clicked, this, [this] { redo(); });
    connect(startOverButton, &QPushButton::clicked, this, [this] { startOver(); });
    for (QPushButton* button :
         {apply, undo_, redo_, checkButton, startOverButton, hint, applyHintButton}) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    // Index 4 puts the gap after the first four buttons, between Check my matrix and Start over.
    row->insertStretch(4);
    undo_->setToolTip(QStringLiteral("Undo the last step of the practice (Ctrl+Z)"));
    redo_->setToolTip(QStringLiteral("Redo it (Ctrl+Shift+Z, Ctrl+Y)"));
    startOverButton->setToolTip(QStringLiteral("Read the sheet again and start from it"));
    return box;
}

QWidget* PracticeWindow::createRecordButtons() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    auto* copyButton = new QPushButton(QStringLiteral("Copy"), box);
    auto* latexButton = new QPushButton(QStringLiteral("Copy as LaTeX"), box);
    auto* saveButton = new QPushButton(QString::fromUtf8("Save as\u2026"), box);
    connect(copyButton, &QPushButton::clicked, this, [this] { copy(); });
    connect(latexButton, &QPushButton::clicked, this, [this] { copyAsLatex(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { saveAs(); });
    for (QPushButton* button : {copyButton, latexButton, saveButton}) {
        button->setAutoDefault(false);
        button->setToolTip(QStringLiteral("The operations done, each with the matrix after it"));
        row->addWidget(button);
    }
    return box;
}

void PracticeWindow::bindKeys() {
    const auto bind = [this](const QKeySequence& keys, void (PracticeWindow::*step)()) {
        auto* shortcut = new QShortcut(keys, this);
        // With WindowShortcut the keys work anywhere in this window but not in the main window.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step] { (this->*step)(); });
    };
    for (const QKeySequence& keys : undoKeys) {
        bind(keys, &PracticeWindow::undo);
    }
    for (const QKeySequence& keys : redoKeys) {
        bind(keys, &PracticeWindow::redo);
    }
}

// The notice follows every change of the sheet while the window is shown.
void PracticeWindow::watchSheet() {
    QAbstractItemModel* model = sheet_.model();
    const auto recheck = [this] {
        // Changes made while the window is hidden are skipped here; showEvent rechecks when it is
        // shown again.
        if (isVisible()) {
            showNotice();
        }
    };
    connect(model, &QAbstractItemModel::dataChanged, this, recheck);
    connect(model, &QAbstractItemModel::modelReset, this, recheck);
    connect(model, &QAbstractItemModel::rowsInserted, this, recheck);
    connect(model, &QAbstractItemModel::rowsRemoved, this, recheck);
    connect(model, &QAbstractItemModel::columnsInserted, this, recheck);
    connect(model, &QAbstractItemModel::columnsRemoved, this, recheck);
}

void PracticeWindow::open() {
    // The sheet is read only the first time or after a failed read; otherwise reopening keeps the
    // practice where it was left.
    if (!history_ || !unreadable_.isEmpty()) {
        startOver();
    }
    show();
    raise();
    activateWindow();
    line_->setFocus(Qt::OtherFocusReason);
}

void PracticeWindow::startOver() {
    auto start = practiceStartOf(sheet_);
    if (const auto* reason = std::get_if<QString>(&start)) {
        // After a failed read any earlier history_ is left in place, and the reason takes over the
        // notice.
        unreadable_ = *reason;
    } else {
        unreadable_.clear();
        history_ = std::make_unique<PracticeHistory>(std::move(std::get<PracticeRecord>(start)));
        // outcome_ is worked from the record's start with workElimination's single-argument form.
        // countAgainstSteps works it again on the remembered path instead.
        outcome_ = std::make_unique<const engine::steps::WorkedElimination>(
            engine::steps::workElimination(systemOf(history_->record().start)));
        // Marks the sheet model as it was at this read, for showNotice's changedSince.
        started_ = sheet_.sheetModel()->mark();
        lineError_->clear();
    }
    showState();
}

void PracticeWindow::applyLine() {
    if (!history_) {
        return;
    }
    const engine::practice::OperationReading reading =
        engine::practice::readOperations(line_->text().toStdString(), history_->record().equations);
    if (reading.error) {
        // Nothing is applied when the line cannot be read, and the typed text is left for the
        // student to correct.
        lineError_->setText(fromUtf8(reading.error->message()));
        return;
    }
    // All of the line's operations or none: each is a step of its own once they are all applied.
    auto next = std::make_unique<PracticeHistory>(*history_);
    try {
        for (const engine::practice::RowOperation& operation : reading.operations) {
            next->apply(operation);
        }
    } catch (const std::invalid_argument& refused) {
        lineError_->setText(fromUtf8(refused.what()));
        return;
    }
    // The copy replaces history_ only after every operation has been accepted. The line is cleared
    // only then, so a refused operation leaves both the shown state and the typed text as they
    // were.
    history_ = std::move(next);
    lineError_->clear();
    line_->clear();
    showState();
}

void PracticeWindow::checkMyMatrix() {
    if (!history_) {
        return;
    }
    const engine::practice::OperationReading reading =
        engine::practice::readOperations(line_->text().toStdString(), history_->record().equations);
    if (reading.error) {
        lineError_->setText(fromUtf8(reading.error->message()));
        return;
    }
    // The panel compares a single result grid, so a line holding two operations, such as a swap
    // followed by a subtraction, is refused here.
    if (reading.operations.size() != 1) {
        lineError_->setText(QStringLiteral("Check my matrix takes one operation on the line."));
        return;
    }
    lineError_->clear();
    // The panel opens on the matrix shown now, with the one operation read from the line.
    check_->begin(history_->record().current(), reading.operations.front());
    check_->show();
    check_->setFocus();
}

MatrixCheckPanel* PracticeWindow::openCheck() const {
    // isVisibleTo(this) answers whether the panel is open even while the window itself is hidden.
    return check_->isVisibleTo(this) ? check_ : nullptr;
}

void PracticeWindow::applyChecked() {
    // This is the operation of the panel's last begin, applied whatever the check found; showState
    // then hides the panel.
    history_->apply(check_->operation());
    line_->clear();
    showState();
    line_->setFocus();
}

void PracticeWindow::undo() {
    if (history_) {
        history_->undo();
        showState();
    }
}

void PracticeWindow::redo() {
    if (history_) {
        history_->redo();
        showState();
    }
}

void PracticeWindow::goBackTo(int operations) {
    // A negative row, which QListWidget::row gives for an item that is not in the list, is
    // ignored.
    if (history_ && operations >= 0) {
        history_->goBackTo(static_cast<std::size_t>(operations));
        showState();
    }
}

engine::steps::ValueStyle PracticeWindow::valueStyle() const {
    return decimals_->isChecked() ? engine::steps::ValueStyle::decimals
                                  : engine::steps::ValueStyle::fractions;
}

void PracticeWindow::showState() {
    // A check is for the matrix it was opened on, and so is a hint.
    check_->hide();
    hint_->clear();
    showRecord();
    showNotice();
    // With no history both buttons are off.
    undo_->setEnabled(history_ && history_->canUndo());
    redo_->setEnabled(history_ && history_->canRedo());
}

void PracticeWindow::showRecord() {
    record_->clear();
    if (!history_) {
        matrix_->clear();
        status_->clear();
        return;
    }
    const PracticeRecord& record = history_->record();
    // The echelon state supplies both the leading columns to bracket and whether the matrix is
    // already reduced.
    const engine::practice::EchelonState state = engine::practice::echelonStateOf(record.current());
    const auto html =
        matrixLayout(record.current(), valueStyle(), state.leadingColumns, MatrixMarkup::html);
    // <pre> keeps the blanks that align the columns, and the bold tags from the HTML form still
    // apply inside it.
    matrix_->setHtml(QStringLiteral("<pre>%1</pre>").arg(html));
    // Each snapshot of the record gets its own echelon state, so every entry brackets its own
    // leading entries.
    const auto plain = [this](const engine::steps::MatrixSnapshot& matrix) {
        return matrixLayout(matrix, valueStyle(),
                            engine::practice::echelonStateOf(matrix).leadingColumns,
                            MatrixMarkup::plain);
    };
    record_->addItem(QStringLiteral("Start\n") + plain(record.start));
    for (std::size_t i = 0; i < record.applied.size(); ++i) {
        const engine::practice::AppliedOperation& done = record.applied[i];
        // Each entry puts the operation's number and text on its first line and the matrix after
        // it below, for example "2. " followed by the operation and then the rows.
        record_->addItem(QStringLiteral("%1. %2\n")
                             .arg(i + 1)
                             .arg(fromUtf8(engine::practice::operationText(
                                 done.operation, rememberedChoices().notation))) +
                         plain(done.after));
    }
    // Selects and scrolls to the last entry, which is the matrix shown now.
    record_->setCurrentRow(record_->count() - 1);
    record_->scrollToBottom();
    QString status =
        textOf(engine::practice::statusLineOf(record.current(), *outcome_, valueStyle()));
    // The comparison with the steps is added only once the matrix is reduced.
    if (state.reduced) {
        status += QLatin1Char(' ') + countAgainstSteps();
    }
    status_->setText(status);
}

QString PracticeWindow::countAgainstSteps() const {
    const PracticeRecord& record = history_->record();
    // Worked again on each call with the remembered path rather than taken from outcome_, so it
    // follows the current choice of path.
    const engine::steps::WorkedElimination steps =
        engine::steps::workElimination(systemOf(record.start), rememberedChoices().path);
    const QString taken = QStringLiteral("You took %1; the steps take %2")
                              .arg(operationsCount(record.applied.size()))
                              .arg(operationsOf(steps));
    // For example: "You took 5 operations; the steps take 4 to the row echelon form, then
    // substitute back."
    return steps.endsAtEchelonForm()
               ? taken + QStringLiteral(" to the row echelon form, then substitute back.")
               : taken + QLatin1Char('.');
}

std::unique_ptr<engine::steps::StepsDocument> PracticeWindow::recordDocument() const {
    if (!history_) {
        return nullptr;
    }
    // Only the value style and the notation are set; the remaining choices keep StepsChoices'
    // defaults.
    engine::steps::StepsChoices choices;
    choices.values = valueStyle();
    choices.notation = rememberedChoices().notation;
    return std::make_unique<engine::steps::StepsDocument>(
        engine::practice::practiceDocumentOf(history_->record(), *outcome_, choices, std::nullopt));
}

void PracticeWindow::copy() const {
    copySteps(recordDocument().get());
}

void PracticeWindow::copyAsLatex() const {
    copyStepsAsLatex(recordDocument().get());
}

void PracticeWindow::saveAs() {
    saveStepsAs(saveQuestion_, saveDialog_,
                [this](const QString& path, StepsFileForm form) { saveTo(path, form); });
}

void PracticeWindow::saveTo(const QString& path, StepsFileForm form) const {
    const auto document = recordDocument();
    // With no practice, the file is written with empty content.
    writeStepsFile(path, document ? engine::steps::writeSteps(*document, form) : std::string());
}

void PracticeWindow::showNotice() {
    QString text = unreadable_;
    // A failed read's reason takes precedence over the changed-sheet warning, and started_ stays
    // empty until the first successful read.
    if (text.isEmpty() && started_ && sheet_.sheetModel()->changedSince(*started_)) {
        text = QStringLiteral("The sheet has changed: Start over reads it again.");
    }
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
}

QString PracticeWindow::matrixText() const {
    // The plain text of the shown matrix: the brackets remain and the bold of the HTML is dropped.
    return matrix_->toPlainText();
}

QStringList PracticeWindow::recordEntries() const {
    QStringList entries;
    for (int i = 0; i < record_->count(); ++i) {
        entries << record_->item(i)->text();
    }
    return entries;
}

QString PracticeWindow::lineError() const {
    return lineError_->text();
}

QString PracticeWindow::status() const {
    return status_->text();
}

QString PracticeWindow::hint() const {
    return hint_->text();
}

void PracticeWindow::showHint() {
    if (!history_) {
        return;
    }
    const RememberedChoices way = rememberedChoices();
    const auto next = engine::practice::hintFor(history_->record(), way.path, valueStyle());
    // hintFor gives no hint for a matrix already in reduced row echelon form.
    if (!next) {
        hint_->setText(QStringLiteral("No hint: the matrix is in reduced row echelon form."));
        return;
    }
    hint_->setText(
        QStringLiteral("Hint: %1. %2")
            .arg(fromUtf8(engine::practice::operationText(next->operation, way.notation)),
                 textOf(next->reason)));
}

void PracticeWindow::applyHint() {
    if (!history_) {
        return;
    }
    // The hint is worked out afresh rather than read from hint_, so this works whether or not Hint
    // was pressed.
    const auto next =
        engine::practice::hintFor(history_->record(), rememberedChoices().path, valueStyle());
    if (next) {
        history_->apply(next->operation);
        showState();
    }
}

QString PracticeWindow::notice() const {
    // Empty while the notice is hidden, even if the label still holds old text.
    return notice_->isVisibleTo(this) ? notice_->text() : QString();
}

void PracticeWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Sheet changes made while the window was hidden were not followed, so showing the window
    // rechecks them.
    showNotice();
}

void PracticeWindow::keyPressEvent(QKeyEvent* event) {
    // Escape with no modifiers closes the window; any other key goes to QWidget's handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool PracticeWindow::eventFilter(QObject* watched, QEvent* event) {
    // The owner's Close event is not consumed: it still goes on to QWidget::eventFilter after this
    // window closes.
    if (watched == parent() && event->type() == QEvent::Close) {
        close();
    }
    // An empty operation line leaves the undo keys to the practice; with text in it they undo
    // and redo its typing.
    if (watched == line_ && event->type() == QEvent::ShortcutOverride && line_->text().isEmpty()) {
        const auto& pressed = static_cast<const QKeyEvent&>(*event);
        if (isOneOf(undoKeys, pressed) || isOneOf(redoKeys, pressed)) {
            // Ignoring the override and filtering the event keeps the line edit from taking the
            // key as its own undo, which leaves it to the window's shortcuts.
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace app
