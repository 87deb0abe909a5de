/*
 * Builds the main window and routes its events. Each click handler hands its work to a command
 * over parts(), and the two counters' clicks resize the sheet as undo steps. Solve runs all its
 * steps inside one history record. The Steps and Practice windows are built over the same sheet,
 * so they can only be created after the controls.
 */
#include "app/window/tform1.h"

#include "app/commands/clear.h"
#include "app/commands/open.h"
#include "app/commands/solve.h"
#include "app/desktop/desktop_files.h"
#include "app/ports/file_ports.h"
#include "app/practice/practice_window.h"
#include "app/sheet/sheet_range.h"
#include "app/steps/steps_window.h"
#include "app/undo/window_history.h"
#include "app/vcl/tbutton.h"
#include "app/vcl/tfiledialog.h"
#include "app/vcl/tstringgrid.h"
#include "app/vcl/tupdown.h"
#include "app/window/command_keys.h"
#include "engine/equation_model.h"
#include "engine/gauss_jordan.h"

#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace app {

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : TForm(parent) {
    // Creates StringGrid1 and every other control, which the lines below take by reference.
    layOutControls();
    Steps = new StepsWindow(*StringGrid1, this);
    Practice = new PracticeWindow(*StringGrid1, this);
    // Goes through run, so a request from the Steps window behaves like Ctrl+R.
    connect(Steps, &StepsWindow::practiceAsked, this, [this] { run(Command::practice); });
    connectHandlers();
    connectMenus();
    // Runs last: it resizes the sheet from its starting 15 columns and 16 rows to the starting
    // counts.
    FormCreate(this);
}

TForm1::~TForm1() {
    // The boxes lose the focus as the controls are destroyed, which would apply a typed count
    // to a sheet already gone.
    UpDownR->setAssociate(nullptr);
    UpDownS->setAssociate(nullptr);
}

void TForm1::connectHandlers() {
    UpDownR->OnClick = std::bind_front(&TForm1::UpDownRClick, this);
    Button4->OnClick = std::bind_front(&TForm1::Button4Click, this);
    UpDownS->OnClick = std::bind_front(&TForm1::UpDownSClick, this);
    Button2->OnClick = std::bind_front(&TForm1::Button2Click, this);
    Button1->OnClick = std::bind_front(&TForm1::Button1Click, this);
    Button3->OnClick = std::bind_front(&TForm1::Button3Click, this);
    connect(new FileDropTarget(*this), &FileDropTarget::fileDropped, this, &TForm1::openFileLater);

    // The history watches the sheet, both counters with their boxes, and Memo1. It must exist
    // before the cell-edit connection and the key binding, because both of them reach it.
    history_ = new WindowHistory({*StringGrid1, *UpDownR, *pocR, *UpDownS, *PocS, *Memo1}, this);
    connect(StringGrid1, &TStringGrid::editFinished, history_, &WindowHistory::recordCellEdit);
    bindCommandKeys();
}

// A counter's change is an undo step named after the counter, as its label names it.
void TForm1::UpDownRClick(TObject* Sender, TUDBtnType Button) {
    Q_UNUSED(Sender);
    Q_UNUSED(Button);
    // The sheet keeps one row more than the count: with 3 rows counted, setRowCount(4).
    history_->recordCounterChange(*UpDownR, Label1->text(),
                                  [this] { StringGrid1->setRowCount(UpDownR->Position() + 1); });
}

void TForm1::Button4Click(TObject* Sender) {
    Q_UNUSED(Sender);
    clearMatrix(parts());
}

void TForm1::FormCreate(TObject* Sender) {
    Q_UNUSED(Sender);
    upravMriezku(5, 5);
}

void TForm1::UpDownSClick(TObject* Sender, TUDBtnType Button) {
    Q_UNUSED(Sender);
    Q_UNUSED(Button);
    history_->recordCounterChange(*UpDownS, Label2->text(), [this] {
        StringGrid1->setColCount(UpDownS->Position() + 1);
        // New columns need their header cells, so the header row is rewritten after each resize.
        writeHeaderRow(*StringGrid1);
    });
}

void TForm1::Button2Click(TObject* Sender) {
    Q_UNUSED(Sender);
}

void TForm1::Button1Click(TObject* Sender) {
    Q_UNUSED(Sender);
    DialogFileChooser dialog(*OpenDialog1);
    openSystem(parts(), dialog);
}

void TForm1::Button3Click(TObject* Sender) {
    Q_UNUSED(Sender);
    // One undo step; the Steps window hears of the end however the Solve is left.
    const SolveEnding ending(*Steps);
    history_->record(QStringLiteral("Solve the system"), [this] {
        // A bad cell rethrown by inicializujMatice skips every later step of this lambda.
        inicializujMatice();
        Steps->built(engine::model);
        engine::model.noSolution = false;
        engine::eliminate(engine::model);
        vypisVysledky();
    });
}

void TForm1::upravMriezku(std::uint8_t r, std::uint8_t s) {
    UpDownR->setPosition(r);
    UpDownS->setPosition(s);
    StringGrid1->setRowCount(UpDownR->Position() + 1);
    StringGrid1->setColCount(UpDownS->Position() + 1);
    writeHeaderRow(*StringGrid1);
}

void TForm1::openFileLater(const QString& path) {
    // Qualified so that it reaches the free function and not this member of the same name.
    app::openFileLater(*this, parts(), path);
}

void loadFileArgument(TForm1& form, const QStringList& arguments) {
    if (const std::optional<QString> path = fileArgument(arguments)) {
        form.openFileLater(*path);
    }
}

void TForm1::inicializujMatice() {
    // Rows first: the counters are read in this order.
    const auto rows = static_cast<std::uint8_t>(UpDownR->Position());
    const auto cols = static_cast<std::uint8_t>(UpDownS->Position());
    try {
        readSheetIntoModel(parts(), rows, cols);
    } catch (const BadCellError& bad) {
        // The error box names the text; the Steps window names the cell too.
        Steps->stoppedAtCell(bad.column(), bad.row(), bad.what());
        // Rethrows the same exception, so the Solve still stops and the error box still shows it.
        throw;
    }
}

void TForm1::vypisVysledky() {
    showResults(parts());
}

WindowParts TForm1::parts() {
    // Built anew on each call, referring to the controls and the history. The callback lets a
    // command resize the sheet through upravMriezku.
    return {*StringGrid1, *Memo1, *OpenDialog1, *history_,
            [this](std::uint8_t rows, std::uint8_t columns) { upravMriezku(rows, columns); }};
}

} // namespace app
