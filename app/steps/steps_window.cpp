#include "app/steps/steps_window.h"

#include "app/ports/engine_ports.h"
#include "app/sheet/sheet_range.h"
#include "app/vcl/tapplication.h"
#include "app/vcl/tstringgrid.h"
#include "engine/error_text.h"
#include "engine/steps/worked_elimination.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <stdexcept>

namespace app {

namespace {

// The filters of the save dialog, each with the form and the suffix it stands for.
struct SaveFilter {
    const char* filter;
    StepsFileForm form;
    const char* suffix;
};
constexpr SaveFilter saveFilters[] = {
    {"LaTeX document (*.tex)", StepsFileForm::latex, ".tex"},
    {"HTML page (*.html)", StepsFileForm::html, ".html"},
    {"Plain text (*.txt)", StepsFileForm::text, ".txt"},
};

std::optional<std::pair<QString, StepsFileForm>> askWithDialog(QWidget* parent) {
    QStringList filters;
    for (const SaveFilter& f : saveFilters) {
        filters << QString::fromLatin1(f.filter);
    }
    QString chosen = filters.front();
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Save the steps"), {},
                                                filters.join(QStringLiteral(";;")), &chosen);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    for (const SaveFilter& f : saveFilters) {
        if (chosen == QLatin1String(f.filter)) {
            if (!path.endsWith(QLatin1String(f.suffix), Qt::CaseInsensitive)) {
                path += QLatin1String(f.suffix);
            }
            return std::pair(path, f.form);
        }
    }
    return std::pair(path, StepsFileForm::text);
}

// How the sheet names a cell: its column's header and the equation's number.
QString cellName(int column, int row, int columns) {
    return QStringLiteral("column %1 of equation %2").arg(headerText(column, columns)).arg(row);
}

} // namespace

StepsWindow::StepsWindow(TStringGrid& sheet, QWidget* owner)
    : QWidget(owner, Qt::Window), sheet_(sheet),
      saveQuestion_([this] { return askWithDialog(this); }) {
    setWindowTitle(QStringLiteral("Steps of the elimination"));
    createControls();
    watchSheet();
    if (owner != nullptr) {
        owner->installEventFilter(this);
    }
    resize(760, 540);
}

StepsWindow::~StepsWindow() = default;

void StepsWindow::createControls() {
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("notice"));
    notice_->setWordWrap(true);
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
    layout->addWidget(notice_);
    layout->addWidget(view_, 1);
}

QWidget* StepsWindow::createSwitches() {
    auto* box = new QWidget(this);
    auto* fractions = new QRadioButton(QStringLiteral("Fractions"), box);
    fractions->setObjectName(QStringLiteral("fractions"));
    fractions->setChecked(true);
    decimals_ = new QRadioButton(QStringLiteral("Decimals"), box);
    decimals_->setObjectName(QStringLiteral("decimals"));
    singleOperations_ = new QCheckBox(QStringLiteral("Every single operation"), box);
    singleOperations_->setObjectName(QStringLiteral("singleOperations"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(fractions);
    row->addWidget(decimals_);
    row->addSpacing(12);
    row->addWidget(singleOperations_);
    connect(decimals_, &QRadioButton::toggled, this, [this] { showSteps(); });
    connect(singleOperations_, &QCheckBox::toggled, this, [this] { showSteps(); });
    return box;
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
    for (QPushButton* button : {copyButton, latexButton, saveButton}) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    return box;
}

void StepsWindow::watchSheet() {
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
    // Keeping the system is all a Solve costs while the window is closed.
    system_ = system;
    steps_.reset(); // worked again when shown
    stoppedAt_.clear();
}

void StepsWindow::stoppedAtCell(int column, int row, const std::string& message) {
    system_.reset();
    steps_.reset();
    stoppedAt_ =
        QStringLiteral("Solve stopped at %1: %2")
            .arg(cellName(column, row, sheet_.ColCount()), fromUtf8(engine::errorBoxText(message)));
}

void StepsWindow::ended() {
    sheetAfterSolve_ = sheetTexts();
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

void StepsWindow::open() {
    show();
    raise();
    activateWindow();
}

void StepsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

bool StepsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Close) {
        close();
    }
    return QWidget::eventFilter(watched, event);
}

void StepsWindow::refresh() {
    if (system_ && !steps_) {
        steps_ = std::make_unique<engine::steps::WorkedElimination>(
            engine::steps::workElimination(*system_));
        ++workings_;
    }
    showSteps();
}

engine::steps::StepsChoices StepsWindow::choices() const {
    return {decimals_->isChecked() ? engine::steps::ValueStyle::decimals
                                   : engine::steps::ValueStyle::fractions,
            singleOperations_->isChecked()};
}

void StepsWindow::showSteps() {
    if (steps_) {
        view_->setPlainText(fromUtf8(engine::steps::stepsText(*steps_, choices())));
    } else {
        view_->setPlainText(stoppedAt_.isEmpty()
                                ? QStringLiteral("Solve the system to see its steps here.")
                                : QString());
    }
    showNotice();
}

void StepsWindow::showNotice() {
    QString text = stoppedAt_;
    if (text.isEmpty() && steps_ && sheetAfterSolve_ && *sheetAfterSolve_ != sheetTexts()) {
        text = QStringLiteral("The sheet has changed since the Solve that these steps show.");
    }
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
}

QStringList StepsWindow::sheetTexts() const {
    QStringList texts{QString::number(sheet_.RowCount()), QString::number(sheet_.ColCount())};
    for (int row = 1; row < sheet_.RowCount(); ++row) {
        for (int column = 0; column < sheet_.ColCount(); ++column) {
            texts << sheet_.cell(static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row));
        }
    }
    return texts;
}

QString StepsWindow::shownSteps() const {
    return view_->toPlainText();
}

QString StepsWindow::notice() const {
    return notice_->isVisibleTo(this) ? notice_->text() : QString();
}

std::string StepsWindow::stepsIn(StepsFileForm form) const {
    if (!steps_) {
        return {};
    }
    return engine::steps::stepsDocument(form, *steps_, choices());
}

void StepsWindow::copy() const {
    auto* data = new QMimeData;
    data->setText(fromUtf8(stepsIn(StepsFileForm::text)));
    data->setHtml(fromUtf8(stepsIn(StepsFileForm::html)));
    QApplication::clipboard()->setMimeData(data);
}

void StepsWindow::copyAsLatex() const {
    const std::string body = steps_ ? engine::steps::stepsLatexBody(*steps_, choices()) : "";
    QApplication::clipboard()->setText(fromUtf8(body));
}

void StepsWindow::saveAs() {
    TApplication::runHandler([this] {
        if (const auto answer = saveQuestion_()) {
            saveTo(answer->first, answer->second);
        }
    });
}

void StepsWindow::saveTo(const QString& path, StepsFileForm form) const {
    const std::string text = stepsIn(form);
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(text.data(), static_cast<qint64>(text.size())) ==
                             static_cast<qint64>(text.size()) &&
                         file.commit();
    if (!written) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw std::runtime_error(QStringLiteral("The steps could not be saved to %1: %2")
                                     .arg(path, reason)
                                     .toStdString());
    }
}

} // namespace app
