/*
 * Shows the worked steps of the last Solve in a window of its own and copies or saves them. The
 * switches and lists on it choose how the steps are written. The sheet's Solve tells it about its
 * progress through built (the system solved), stoppedAtCell (a failure at one cell) and ended
 * (which marks the sheet's revision), and state_ holds either the built system or the notice of
 * the stop. refresh works the elimination once for each path chosen and keeps the result, document
 * writes the chosen form through a kept copy, and showSteps and showNotice fill the view and the
 * notice. Steps are worked only while the window is visible, or when it is next shown.
 */
#include "app/steps/steps_window.h"

#include "app/ports/engine_ports.h"
#include "app/sheet/sheet_range.h"
#include "app/steps/steps_choices.h"
#include "app/vcl/tstringgrid.h"
#include "engine/error_text.h"
#include "engine/number_text.h"
#include "engine/steps/steps_forms.h"
#include "engine/steps/worked_elimination.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace app {

namespace {

// A list of one choice's entries, showing the one chosen.
template <typename Value>
QComboBox* choiceList(QWidget* parent, const char* name,
                      std::span<const ChoiceEntry<Value>> entries, Value chosen) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    // Items are added in the order of entries, so a list's index is the entry's index; both the
    // preselection and chosenIn depend on this.
    for (const ChoiceEntry<Value>& entry : entries) {
        list->addItem(QString::fromUtf8(entry.label));
    }
    list->setCurrentIndex(entryIndex(entries, chosen));
    return list;
}

// The value of the entry a list shows.
template <typename Value>
Value chosenIn(const QComboBox& list, std::span<const ChoiceEntry<Value>> entries) {
    // currentIndex is -1 when the list has no current item; it is clamped to 0 and gives the first
    // entry, the default.
    return entries[static_cast<std::size_t>(std::max(list.currentIndex(), 0))].value;
}

// The engine used unless setEngine replaces it: it works the elimination for a path and writes a
// document from the worked steps.
StepsEngine theEngine() {
    return {[](const engine::EquationModel& system, engine::steps::Path path) {
                return engine::steps::workElimination(system, path);
            },
            [](const engine::steps::WorkedElimination& worked,
               const engine::steps::StepsChoices& choices) {
                return engine::steps::stepsDocumentOf(worked, choices);
            }};
}

} // namespace

// A written document together with the path, choices and decimal separator it was written for;
// document() compares these to decide whether the document can be reused.
struct StepsWindow::KeptDocument {
    engine::steps::Path path;
    engine::steps::StepsChoices choices;
    char separator;
    engine::steps::StepsDocument document;
};

// One path's worked elimination. A built system keeps one of these for each path worked since its
// Solve.
struct StepsWindow::WorkedPath {
    engine::steps::Path path;
    engine::steps::WorkedElimination steps;
};

StepsWindow::StepsWindow(TStringGrid& sheet, QWidget* owner)
    : QWidget(owner, Qt::Window), sheet_(sheet), saveDialog_(this),
      saveQuestion_([this] { return saveDialog_.ask(); }), engine_(theEngine()) {
    setWindowTitle(QStringLiteral("Steps of the elimination"));
    createControls();
    watchSheet();
    // Lets eventFilter close this window when its owner closes.
    if (owner != nullptr) {
        owner->installEventFilter(this);
    }
    resize(860, 560);
}

StepsWindow::~StepsWindow() = default;

void StepsWindow::createControls() {
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("notice"));
    notice_->setWordWrap(true);
    // The notice stays hidden until showNotice has a text for it.
    notice_->hide();
    // Plain text lays out only the lines in view, so a long record opens as fast as a short one;
    // the columns of its matrices line up in a fixed-width font, and nothing wraps.
    view_ = new QPlainTextEdit(this);
    view_->setObjectName(QStringLiteral("steps"));
    view_->setReadOnly(true);
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(createSwitches());
    bar->addStretch();
    bar->addWidget(createButtons());
    layout->addLayout(bar);
    layout->addWidget(createWayLists());
    layout->addWidget(notice_);
    layout->addWidget(view_, 1);
}

QWidget* StepsWindow::createSwitches() {
    auto* box = new QWidget(this);
    auto* fractions = new QRadioButton(QStringLiteral("Fractions"), box);
    fractions->setObjectName(QStringLiteral("fractions"));
    // Only decimals_ is kept as a member: the two buttons share a parent and are exclusive, so
    // choices reads decimals_ alone, and its toggled signal fires on either click.
    fractions->setChecked(true);
    decimals_ = new QRadioButton(QStringLiteral("Decimals"), box);
    decimals_->setObjectName(QStringLiteral("decimals"));
    singleOperations_ = new QCheckBox(QStringLiteral("Every single operation"), box);
    singleOperations_->setObjectName(QStringLiteral("singleOperations"));
    explain_ = new QCheckBox(QStringLiteral("Explain each step"), box);
    explain_->setObjectName(QStringLiteral("explain"));
    // The explain switch starts as the last run left it.
    explain_->setChecked(rememberedChoices().explain);
    inverse_ = new QCheckBox(QStringLiteral("Inverse of A"), box);
    inverse_->setObjectName(QStringLiteral("inverse"));
    // The switch is created here but laid out with the lists in createWayLists, which
    // createControls calls afterwards; this call needs inverse_ to exist.
    updateInverseSwitch();
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(fractions);
    row->addWidget(decimals_);
    row->addSpacing(12);
    row->addWidget(singleOperations_);
    row->addSpacing(12);
    row->addWidget(explain_);
    // These switches change only how worked steps are written, so showSteps is enough and nothing
    // is worked again.
    connect(decimals_, &QRadioButton::toggled, this, [this] { showSteps(); });
    connect(singleOperations_, &QCheckBox::toggled, this, [this] { showSteps(); });
    connect(inverse_, &QCheckBox::toggled, this, [this] { showSteps(); });
    connect(explain_, &QCheckBox::toggled, this, [this] {
        rememberChoices();
        showSteps();
    });
    return box;
}

// The method and the pivot rule choose the path, which is worked when first shown; the notation
// only rewrites the steps already worked.
QWidget* StepsWindow::createWayLists() {
    auto* box = new QWidget(this);
    const RememberedChoices remembered = rememberedChoices();
    method_ = choiceList(box, "method", methodEntries(), remembered.path.method);
    pivot_ = choiceList(box, "pivot", pivotEntries(), remembered.path.pivot);
    notation_ = choiceList(box, "notation", notationEntries(), remembered.notation);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, QComboBox*> lists[] = {
        {"&Method:", method_}, {"&Pivot:", pivot_}, {"&Notation:", notation_}};
    for (const auto& [label, list] : lists) {
        auto* name = new QLabel(QString::fromUtf8(label), box);
        name->setBuddy(list);
        // Every label except the first is spaced 12 from the list before it.
        row->addSpacing(list == method_ ? 0 : 12);
        row->addWidget(name);
        row->addWidget(list);
    }
    // With the ways, as it works the same way on [A | I].
    row->addSpacing(12);
    row->addWidget(inverse_);
    row->addStretch();
    for (QComboBox* way : {method_, pivot_}) {
        connect(way, &QComboBox::currentIndexChanged, this, [this] {
            rememberChoices();
            // A new method or pivot rule is a new path. While the window is hidden, nothing is
            // worked; the refresh in showEvent works the path when the window is shown.
            if (isVisible()) {
                refresh();
            }
        });
    }
    connect(notation_, &QComboBox::currentIndexChanged, this, [this] {
        rememberChoices();
        showSteps();
    });
    return box;
}

void StepsWindow::rememberChoices() const {
    const engine::steps::StepsChoices chosen = choices();
    // Only the path, the notation and the explain switch are stored; the other fields of choices
    // are not kept across runs.
    app::rememberChoices({path(), chosen.notation, chosen.explain});
}

QWidget* StepsWindow::createButtons() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* copyButton = new QPushButton(QStringLiteral("Copy"), box);
    auto* latexButton = new QPushButton(QStringLiteral("Copy as LaTeX"), box);
    auto* saveButton = new QPushButton(QString::fromUtf8("Save as…"), box);
    connect(copyButton, &QPushButton::clicked, this, [this] { copy(); });
    connect(latexButton, &QPushButton::clicked, this, [this] { copyAsLatex(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { saveAs(); });
    auto* practiceButton = new QPushButton(QStringLiteral("Practice the elimination"), box);
    connect(practiceButton, &QPushButton::clicked, this, &StepsWindow::practiceAsked);
    for (QPushButton* button : {practiceButton, copyButton, latexButton, saveButton}) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    return box;
}

// The notice follows every change of the sheet while the window is shown; until the sheet has
// changed since the Solve's mark, telling costs a comparison of two revision counts.
void StepsWindow::watchSheet() {
    // Any edit, reset or insertion or removal of rows or columns rechecks the notice. Nothing is
    // worked again, so the shown steps stay those of the Solve.
    QAbstractItemModel* model = sheet_.model();
    const auto recheck = [this] {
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

void StepsWindow::built(const engine::EquationModel& system) {
    // Keeping the system is all a Solve costs while the window is closed; its steps are worked
    // when the window is shown.
    state_ = BuiltSystem{system, {}, nullptr, std::nullopt};
    updateInverseSwitch();
}

// Only a square A has an inverse; the switch says why it is off for the system solved last.
void StepsWindow::updateInverseSwitch() {
    const engine::EquationModel* system = builtSystem();
    const bool square = system != nullptr && system->numRows == system->numCols;
    inverse_->setEnabled(square);
    if (square) {
        inverse_->setToolTip(QString::fromUtf8("After the outcome, the steps of [A | I] to "
                                               "[I | A\u207b\u00b9]"));
    } else if (system != nullptr) {
        inverse_->setToolTip(QString::fromUtf8("A is %1 \u00d7 %2, not square: it has no inverse.")
                                 .arg(system->numRows)
                                 .arg(system->numCols));
    } else {
        inverse_->setToolTip(QStringLiteral("Solve a system with as many equations as variables "
                                            "to see the inverse of A."));
    }
}

void StepsWindow::stoppedAtCell(int column, int row, const std::string& message) {
    // Replaces any built system, so showSteps clears the view and shows only this notice.
    state_ = StoppedAtCell{QStringLiteral("Solve stopped at %1: %2")
                               .arg(cellName(column, row, sheet_.ColCount()),
                                    fromUtf8(engine::errorBoxText(message)))};
}

void StepsWindow::ended() {
    if (auto* solved = std::get_if<BuiltSystem>(&state_)) {
        // Only a built system gets a mark. The mark is taken at the Solve's end, so
        // sheetChangedSinceSolve compares later changes against it.
        solved->afterSolve = sheet_.sheetModel()->mark();
    }
    // A failed Solve ends here on its way to the error box, and the event that shows that box
    // must be the next one delivered; the view follows once the event loop is free.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible()) {
                refresh();
            }
        },
        Qt::QueuedConnection);
}

const engine::EquationModel* StepsWindow::builtSystem() const {
    const auto* solved = std::get_if<BuiltSystem>(&state_);
    return solved != nullptr ? &solved->system : nullptr;
}

const engine::steps::WorkedElimination* StepsWindow::workedSteps() const {
    const auto* solved = std::get_if<BuiltSystem>(&state_);
    if (solved == nullptr) {
        return nullptr;
    }
    const engine::steps::Path wanted = path();
    // A linear search: refresh adds a path only when it is missing, so there is at most one entry
    // for each pair of method and pivot rule, which is nine with the lists above.
    for (const std::unique_ptr<const WorkedPath>& worked : solved->worked) {
        if (worked->path == wanted) {
            return &worked->steps;
        }
    }
    return nullptr;
}

// Writing a form costs only the writer while the path, the choices and the separator stay as
// they were.
const engine::steps::StepsDocument* StepsWindow::document() const {
    const engine::steps::WorkedElimination* steps = workedSteps();
    if (steps == nullptr) {
        return nullptr;
    }
    // workedSteps was not null, so state_ holds a BuiltSystem here.
    const auto& solved = std::get<BuiltSystem>(state_);
    const engine::steps::Path way = path();
    const engine::steps::StepsChoices wanted = choices();
    const KeptDocument* kept = solved.document.get();
    // The global separator is compared as well, so a change of separator after the last write
    // produces a new document even when the path and choices are the same.
    if (kept == nullptr || !(kept->path == way) || kept->choices != wanted ||
        kept->separator != engine::decimalSeparator) {
        solved.document = std::make_unique<const KeptDocument>(
            KeptDocument{way, wanted, engine::decimalSeparator, engine_.document(*steps, wanted)});
        // Counts the documents written, one for each miss of the cache.
        ++documentsMade_;
    }
    return &solved.document->document;
}

void StepsWindow::open() {
    // raise and activateWindow bring the window to the front even when it was already shown.
    show();
    raise();
    activateWindow();
}

void StepsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each show works the chosen path if it is missing, since nothing is worked while the window
    // is hidden.
    refresh();
}

void StepsWindow::keyPressEvent(QKeyEvent* event) {
    // As a dialog closes on Escape; the keys the children leave unused arrive here.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool StepsWindow::eventFilter(QObject* watched, QEvent* event) {
    // parent() is the owner given to the constructor. The event is still passed on, so the owner
    // closes as it would without this filter.
    if (watched == parent() && event->type() == QEvent::Close) {
        close();
    }
    return QWidget::eventFilter(watched, event);
}

void StepsWindow::refresh() {
    auto* solved = std::get_if<BuiltSystem>(&state_);
    // Without a built system nothing is worked, and showSteps shows the notice or the prompt.
    if (solved != nullptr && workedSteps() == nullptr) {
        const engine::steps::Path way = path();
        solved->worked.push_back(
            std::make_unique<const WorkedPath>(WorkedPath{way, engine_.work(solved->system, way)}));
        ++workings_;
    }
    showSteps();
}

engine::steps::Path StepsWindow::path() const {
    return {chosenIn(*method_, methodEntries()), chosenIn(*pivot_, pivotEntries())};
}

engine::steps::StepsChoices StepsWindow::choices() const {
    // A checked inverse switch counts only while it is enabled, so a check left over from a square
    // system is ignored after a Solve of a non-square one.
    return {decimals_->isChecked() ? engine::steps::ValueStyle::decimals
                                   : engine::steps::ValueStyle::fractions,
            singleOperations_->isChecked(), chosenIn(*notation_, notationEntries()),
            explain_->isChecked(), inverse_->isEnabled() && inverse_->isChecked()};
}

StepsEngine StepsWindow::setEngine(StepsEngine engine) {
    return std::exchange(engine_, std::move(engine));
}

void StepsWindow::showSteps() {
    if (const engine::steps::StepsDocument* steps = document()) {
        view_->setPlainText(fromUtf8(engine::steps::writeText(*steps)));
    } else if (std::holds_alternative<StoppedAtCell>(state_)) {
        view_->clear(); // no older steps stand under the notice
    } else {
        // Reached when no Solve has built or stopped, or when the built path has not been worked
        // yet.
        view_->setPlainText(QStringLiteral("Solve the system to see its steps here."));
    }
    showNotice();
}

void StepsWindow::showNotice() {
    QString text;
    // A stop's notice takes precedence over the notice of a change to the sheet.
    if (const auto* stopped = std::get_if<StoppedAtCell>(&state_)) {
        text = stopped->notice;
    } else if (sheetChangedSinceSolve()) {
        text = QStringLiteral("The sheet has changed since the Solve that these steps show.");
    }
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
}

bool StepsWindow::sheetChangedSinceSolve() const {
    const auto* solved = std::get_if<BuiltSystem>(&state_);
    // The change notice needs steps to have been worked and ended to have set the mark; before
    // that, nothing is compared.
    return solved != nullptr && !solved->worked.empty() && solved->afterSolve &&
           sheet_.sheetModel()->changedSince(*solved->afterSolve);
}

QString StepsWindow::shownSteps() const {
    return view_->toPlainText();
}

QString StepsWindow::notice() const {
    // isVisibleTo(this) tells whether the notice is shown inside the window even while the window
    // itself is hidden.
    return notice_->isVisibleTo(this) ? notice_->text() : QString();
}

std::string StepsWindow::stepsIn(StepsFileForm form) const {
    const engine::steps::StepsDocument* steps = document();
    // Without a document, each form is an empty string, so saving writes an empty file.
    return steps != nullptr ? engine::steps::writeSteps(*steps, form) : "";
}

void StepsWindow::copy() const {
    copySteps(document());
}

void StepsWindow::copyAsLatex() const {
    copyStepsAsLatex(document());
}

void StepsWindow::saveAs() {
    saveStepsAs(saveQuestion_, saveDialog_,
                [this](const QString& path, StepsFileForm form) { saveTo(path, form); });
}

void StepsWindow::saveTo(const QString& path, StepsFileForm form) const {
    // Any failure in writeStepsFile is thrown on to the handler that saveStepsAs runs.
    writeStepsFile(path, stepsIn(form));
}

} // namespace app
