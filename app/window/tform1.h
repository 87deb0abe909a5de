#pragma once

// Data flow. A key or a click on a control (vcl/) runs one of TForm1's handlers, which hands
// the work to its command in commands/ (solve, open, clipboard, clear). The command runs inside
// the undo history (undo/), which keeps what it changed as one step, and reaches the engine and
// the loader through the ports (ports/): the sheet, the result list and the message box as the
// engine sees them, and the file question and upravMriezku as the loader sees them. What the
// engine or the loader then writes through those ports lands in StringGrid1, the counters and
// Memo1; a failure travels as an exception to TApplication, which shows it in an error box.
// A step of a counter runs its click handler, which sizes the sheet inside the undo history as a
// step of that counter. Before a command runs, the history ends what is still being typed: an
// open cell edit, and a count typed into pocR or PocS, which the counter applies as a step to it
// (an undo step of its own), so a command never works on a count the sheet does not show.
// Every key that runs a command is a row of the key table (command_keys.h), which the buttons'
// tooltips and the context menus name.
// The sheet's own rules (its header row, ranges, the clipboard block) are in sheet/; files that
// come from the desktop (the command line, a drop) arrive from desktop/ and take the Open road.
// Solve reads in its order in Button3Click: build (inicializujMatice), hand the model as built to
// the Steps window (steps/), clear the verdict, eliminate, present (vypisVysledky). The Steps
// window works the elimination step by step, only while it is open, and shows it; Ctrl+T and
// "Show the steps" in the sheet's and Memo1's menus open it. The practice window (practice/),
// opened by Ctrl+R and "Practice the elimination" there, reads the sheet on its own and changes
// nothing here. Without a window, main hands
// "--solve" and "--steps" to the command line (cli/), which runs the same Open and Solve over an
// in-memory sheet.

#include "app/commands/window_parts.h"
#include "app/vcl/tform.h"
#include "app/vcl/vcl.h"

#include <cstdint>

class QLabel;
class QLineEdit;
class QMenu;

namespace app {

enum class Command : std::uint8_t;
class TButton;
class TMemo;
class TOpenDialog;
class TSaveDialog;
class TStringGrid;
class TUpDown;
class PracticeWindow;
class StepsWindow;
class WindowHistory;

class TForm1 : public TForm {
    Q_OBJECT

public:
    // Builds every control with its stored settings, then runs FormCreate; the window is not
    // shown yet.
    explicit TForm1(QWidget* parent = nullptr);
    // A count still typed into a box is not applied on the way out: the sheet goes first.
    ~TForm1() override;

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
    // "Steps of the elimination", hidden until asked for.
    StepsWindow* Steps;
    // "Practice the elimination", hidden until asked for.
    PracticeWindow* Practice;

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

    // Runs a command of the key table, as its keys and its menu entry run it.
    void run(Command command);

    // Opens the Steps window in front (Ctrl+T, "Show the steps").
    void showSteps();
    // Opens the practice window in front (Ctrl+R, "Practice the elimination"). It reads the
    // sheet as shown: a count still being typed stays as it is, and nothing in this window changes.
    void showPractice();
    // The context menus of Memo1 (its own entries and "Show the steps") and of the sheet (its
    // range commands and "Show the steps"), as they pop up; the caller owns them.
    QMenu* resultListMenu();
    QMenu* sheetMenu();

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
    void connectMenus();
    // Every key of the key table, and the buttons' tooltips that name them.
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
