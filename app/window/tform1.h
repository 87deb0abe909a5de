#pragma once

// Data flow. The user types coefficients into StringGrid1, whose texts live in a cell store by
// (column, row), and counts into pocR and PocS. "Solve the system" (Button3Click):
// inicializujMatice reads both counters and the cells through GridSheet into engine::model,
// engine::eliminate reduces it, and vypisVysledky writes the reduced matrix back into the cells
// and the value lines into Memo1 through MemoLines, or shows its verdict through MessageBoxes.
// A failure travels as an exception to TApplication, which shows it in an error box. The
// counters' steps resize the sheet (UpDownRClick, UpDownSClick); "Clear matrix" empties it.
// "Open saved system" (Button1Click) asks OpenDialog1 for a file, and loadSavedSystem has
// files::openSavedSystem read it into the counters (through upravMriezku), engine::model's counts
// and the cells. A file named on the command line or dropped on the window takes the same road
// with a chooser that answers with that file (desktop/desktop_files.h).
// Every command that changes cells, the sheet's sizing or Memo1 runs through WindowHistory,
// which keeps what it changed as one undo step; a finished cell edit is a step too. The sheet's
// range keys copy to and paste from the clipboard (sheetclipboard, sheetrange) and empty cells.

#include "app/commands/window_parts.h"
#include "app/vcl/tform.h"
#include "app/vcl/vcl.h"

#include <cstdint>

class QLabel;
class QLineEdit;

namespace app {

class TButton;
class TMemo;
class TOpenDialog;
class TSaveDialog;
class TStringGrid;
class TUpDown;
class WindowHistory;

class TForm1 : public TForm {
    Q_OBJECT

public:
    // Builds every control with its stored settings, then runs FormCreate; the window is not
    // shown yet.
    explicit TForm1(QWidget* parent = nullptr);

    TStringGrid* StringGrid1;
    TButton* Button4;
    TButton* Button1;
    QLabel* Label1;
    QLineEdit* pocR;
    TUpDown* UpDownR;
    QLabel* Label2;
    QLineEdit* PocS;
    TUpDown* UpDownS;
    TButton* Button2;
    TSaveDialog* SaveDialog1;
    TOpenDialog* OpenDialog1;
    TButton* Button3;
    TMemo* Memo1;

    void UpDownRClick(TObject* Sender, TUDBtnType Button);
    void Button4Click(TObject* Sender);
    void FormCreate(TObject* Sender);
    void UpDownSClick(TObject* Sender, TUDBtnType Button);
    void Button2Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button3Click(TObject* Sender);

    // Sets both counters, sizes the sheet from what they then hold and writes the header row.
    void upravMriezku(std::uint8_t r, std::uint8_t s);
    void inicializujMatice();
    void vypisVysledky();

    // Opens the file at path as "Open saved system" would, once the event loop is free: a file
    // named on the command line or dropped on the window.
    void openFileLater(const QString& path);

    WindowHistory& history() const { return *history_; }

private:
    // The constructor's parts: the controls with their stored settings, in stacking order
    // (tform1_layout.cpp), then what each of them runs.
    void layOutControls();
    void createControls();
    void createSheet();
    void createCounters();
    void createResultList();
    void orderTabStops();
    void connectHandlers();
    // The buttons' keys, which their tooltips name.
    void bindCommandKeys();

    // What the commands work on.
    WindowParts parts();

    WindowHistory* history_;
};

// The program's one window, set at start-up.
extern TForm1* Form1;

// Opens the file named by arguments (as QCoreApplication::arguments gives them), if any, once
// the event loop runs.
void loadFileArgument(TForm1& form, const QStringList& arguments);

} // namespace app
