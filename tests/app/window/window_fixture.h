#pragma once

// A fixture with the real main window, shown and active on the offscreen platform, its boxes
// recorded and a watchdog on any other modal window (GuiTest).

#include "app/vcl/vcl.h"
#include "support/decimal_separator_guard.h"
#include "support/gui_test.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <ostream>
#include <vector>

namespace app {
class TForm1;
}

class WindowTest : public GuiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Types text into a sheet cell with real keystrokes, leaving its editor open.
    void typeIntoCell(int column, int row, const QString& text);
    // Enter in the focused widget; the delegate closes an editor on Enter from the event queue.
    static void pressEnter();
    // Sizes the sheet for rows (each its coefficients and right-hand side) and types them in the
    // way a user does, cell by cell with Enter after each.
    void typeSystem(const std::vector<QStringList>& rows);
    // Replaces the counters' handlers by ones that record each event and then run the original.
    void recordCounterEvents();

    std::unique_ptr<app::TForm1> form;
    std::vector<app::TUDBtnType> rowEvents;
    std::vector<app::TUDBtnType> columnEvents;

private:
    engine::testing::DecimalSeparatorGuard separator_{'.'};
};

// The sheet's shown texts of one row, columns 0 .. ColCount-1.
QStringList sheetRow(const app::TForm1& form, int row);

// The 3x3 example of test_support in the window's texts: its rows as typed (row 1 to 3, or all
// of them), the saved file's bytes and the result list Solve leaves.
QStringList exampleRow(int row);
std::vector<QStringList> exampleRows();
QByteArray exampleFileBytes();
QStringList exampleResultLines();

// Everything a command may change that the user can see: every cell of the largest sheet
// (header row included), both counters' texts, the sheet's size and the result list.
struct WindowContents {
    QStringList cells; // row by row, every column of the largest sheet
    QString rowCounter;
    QString columnCounter;
    int sheetRows = 0;
    int sheetColumns = 0;
    QStringList results;

    bool operator==(const WindowContents&) const = default;
};
WindowContents contentsOf(const app::TForm1& form);
void PrintTo(const WindowContents& contents, std::ostream* out);

// Fills every equation cell of the largest sheet with a text naming its place, "c3r7".
void fillEveryCell(app::TForm1& form);
