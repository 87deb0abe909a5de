/*
 * Sets up a fresh, shown form for each window test and supplies helpers that drive it with real
 * key events and read it back as plain strings. The form lives from SetUp to TearDown and is
 * destroyed before the base GUI fixture tears down. The cell helpers take a column and a sheet row
 * in which row 0 is the header, while the Qt model counts equation rows from 0, so typeIntoCell
 * subtracts one when it picks a model index.
 */
#include "window_fixture.h"

#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/vcl/tupdown.h"
#include "app/window/tform1.h"
#include "engine/number_text.h"
#include "engine/system_limits.h"
#include "support/example_system.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

void WindowTest::SetUp() {
    GuiTest::SetUp();
    form = std::make_unique<app::TForm1>();
    showActive(*form);
}

void WindowTest::TearDown() {
    // The form is destroyed first, while everything GuiTest set up still exists.
    form.reset();
    GuiTest::TearDown();
}

void WindowTest::typeIntoCell(int column, int row, const QString& text) {
    app::TStringGrid& grid = *form->StringGrid1;
    grid.setFocus();
    // Sheet row r is model row r - 1, since the header row is not a model row.
    grid.setCurrentIndex(grid.model()->index(row - 1, column));
    // The first key opens the editor, as in the component library; the rest go to the editor.
    QTest::keyClicks(&grid, text.left(1));
    QWidget* editor = QApplication::focusWidget();
    // ASSERT in a void helper only returns from the helper; the calling test carries on.
    ASSERT_NE(editor, &grid) << "typing did not open an editor";
    QTest::keyClicks(editor, text.mid(1));
}

void WindowTest::pressEnter() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // processEvents lets the editor commit and the sheet move on before the next cell is typed.
    QApplication::processEvents();
}

void WindowTest::typeSystem(const std::vector<QStringList>& rows) {
    const auto equations = static_cast<std::uint8_t>(rows.size());
    // Each row's length minus its b column gives the variables; rows must not be empty, since
    // front() is read.
    const auto variables = static_cast<std::uint8_t>(rows.front().size() - 1);
    form->upravMriezku(equations, variables);
    for (int r = 1; r <= equations; ++r) {
        for (int c = 0; c <= variables; ++c) {
            typeIntoCell(c, r, rows[static_cast<std::size_t>(r - 1)][c]);
            pressEnter();
        }
    }
}

void WindowTest::recordCounterEvents() {
    // Each wrapper logs the step and then forwards it to the form's own handler, so the counters
    // behave as before.
    form->UpDownR->OnClick = [this](app::TObject* sender, app::TUDBtnType button) {
        rowEvents.push_back(button);
        form->UpDownRClick(sender, button);
    };
    form->UpDownS->OnClick = [this](app::TObject* sender, app::TUDBtnType button) {
        columnEvents.push_back(button);
        form->UpDownSClick(sender, button);
    };
}

QStringList sheetRow(const app::TForm1& form, int row) {
    QStringList texts;
    for (int c = 0; c < form.StringGrid1->ColCount(); ++c) {
        texts << form.StringGrid1->cell(static_cast<std::uint8_t>(c),
                                        static_cast<std::uint8_t>(row));
    }
    return texts;
}

QStringList exampleRow(int row) {
    QStringList texts;
    for (const char* text : test_support::exampleRows[row - 1]) {
        texts << QString::fromUtf8(text);
    }
    return texts;
}

std::vector<QStringList> exampleRows() {
    return {exampleRow(1), exampleRow(2), exampleRow(3)};
}

QByteArray exampleFileBytes() {
    return {test_support::exampleFile.data(),
            static_cast<qsizetype>(test_support::exampleFile.size())};
}

QStringList exampleResultLines() {
    QStringList lines;
    for (const char* line : test_support::exampleResults) {
        lines << QString::fromUtf8(line);
    }
    return lines;
}

WindowContents contentsOf(const app::TForm1& form) {
    WindowContents contents;
    // Every cell up to the engine's limits is read, including ones outside the shown sheet, so a
    // comparison also catches changes to hidden cells.
    for (int r = 0; r <= engine::mostEquations; ++r) {
        for (int c = 0; c <= engine::mostVariables; ++c) {
            contents.cells << form.StringGrid1->cell(static_cast<std::uint8_t>(c),
                                                     static_cast<std::uint8_t>(r));
        }
    }
    contents.rowCounter = form.pocR->text();
    contents.columnCounter = form.PocS->text();
    contents.sheetRows = form.StringGrid1->RowCount();
    contents.sheetColumns = form.StringGrid1->ColCount();
    contents.results = form.Memo1->lines();
    return contents;
}

void PrintTo(const WindowContents& contents, std::ostream* out) {
    *out << "counters " << contents.rowCounter.toStdString() << " and "
         << contents.columnCounter.toStdString() << ", sheet " << contents.sheetRows << " by "
         << contents.sheetColumns << ", results ";
    PrintTo(contents.results, out);
    *out << ", cells ";
    PrintTo(contents.cells, out);
}

void fillEveryCell(app::TForm1& form) {
    for (int r = 1; r <= engine::mostEquations; ++r) {
        for (int c = 0; c <= engine::mostVariables; ++c) {
            // Each text names its own column and row, for example c2r3, so a cell that lands
            // elsewhere is easy to spot.
            form.StringGrid1->setCell(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r),
                                      QStringLiteral("c%1r%2").arg(c).arg(r));
        }
    }
}
