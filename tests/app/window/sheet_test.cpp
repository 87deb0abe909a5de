/*
 * Checks how the sheet keeps cell texts while editors open and close. Each keystroke is stored at
 * once, a write to an edited cell reaches its editor, and the header row takes no edits. Long
 * numbers keep every digit, Escape restores the opening text, and a clear leaves nothing to
 * reappear on growth. The QuickClicks fixture sets a 100 ms double-click interval for the whole
 * application and paces input inside it, checking that fast clicks and typing land in the clicked
 * cell.
 */
#include "app/undo/window_history.h"
#include "app/vcl/grid/sheetdelegate.h"
#include "app/vcl/grid/sheetmodel.h"
#include "app/vcl/tbutton.h"
#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/vcl/tupdown.h"
#include "app/window/tform1.h"
#include "window/window_fixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QtTest/QTest>

#include <string_view>

namespace {

using Sheet = WindowTest;

// Null when the focus is on anything but a line edit, such as the grid itself.
QLineEdit* openEditor() {
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

TEST_F(Sheet, each_keystroke_is_stored_while_the_editor_is_still_open) {
    typeIntoCell(2, 3, "4");
    ASSERT_TRUE(form->StringGrid1->EditorMode());
    EXPECT_EQ(form->StringGrid1->cell(2, 3), "4");
    QTest::keyClicks(openEditor(), ".25");
    EXPECT_EQ(form->StringGrid1->cell(2, 3), "4.25");
    QTest::keyClick(openEditor(), Qt::Key_Backspace);
    EXPECT_EQ(form->StringGrid1->cell(2, 3), "4.2");
    ASSERT_NE(openEditor(), nullptr);
    // Position 3 is the caret at the end of "4.2", right after the backspace.
    EXPECT_EQ(openEditor()->cursorPosition(), 3) << "the echo from the store moved the caret";
}

TEST_F(Sheet, writing_a_cell_that_is_being_edited_updates_its_editor) {
    typeIntoCell(0, 1, "12");
    QLineEdit* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    form->StringGrid1->setCell(0, 1, "99");
    EXPECT_EQ(editor->text(), "99");
    form->StringGrid1->setCell(1, 1, "5"); // another cell leaves the editor alone
    EXPECT_EQ(editor->text(), "99");
}

TEST_F(Sheet, the_header_row_cannot_be_edited) {
    app::TStringGrid& grid = *form->StringGrid1;
    QHeaderView* header = grid.horizontalHeader();
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {},
                       QPoint(header->sectionPosition(0) + 5, 5));
    EXPECT_FALSE(grid.EditorMode());
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(0, 0));
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.currentIndex().row(), 0);
    QTest::keyClicks(&grid, "8");
    // Sheet row 0 holds the header texts, so "x1" is untouched and the typed 8 goes to the first
    // equation row.
    EXPECT_EQ(grid.cell(0, 0), "x1");
    EXPECT_EQ(grid.cell(0, 1), "8");
}

TEST_F(Sheet, a_long_number_keeps_its_whole_text) {
    form->StringGrid1->setCell(0, 1, "3.14159265358979");
    // All 15 significant digits must survive, both in the cell and in the model's display data.
    EXPECT_EQ(form->StringGrid1->cell(0, 1), "3.14159265358979");
    EXPECT_EQ(form->StringGrid1->model()->index(0, 0).data().toString(), "3.14159265358979");
}

struct EndingKey {
    const char* name;
    Qt::Key key;
    const char* kept;
};

// Escape gives the cell back the text it had when the editor opened, in the store too; every
// other way of leaving keeps what was typed.
TEST_F(Sheet, escape_cancels_the_edit_and_other_keys_keep_it) {
    const EndingKey keys[] = {
        {"escape", Qt::Key_Escape, "before"},
        {"enter", Qt::Key_Return, "before999"},
        {"tab", Qt::Key_Tab, "before999"},
    };
    for (const EndingKey& k : keys) {
        SCOPED_TRACE(k.name);
        form->StringGrid1->setCell(2, 3, "before");
        form->StringGrid1->setFocus();
        form->StringGrid1->setCurrentIndex(form->StringGrid1->model()->index(2, 2));
        QTest::keyClick(form->StringGrid1, Qt::Key_F2); // opens the editor on the old text
        QLineEdit* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        // Moves the caret to the end without selecting, so the typed 999 is appended instead of
        // replacing the text.
        editor->end(false);
        QTest::keyClicks(editor, "999");
        // The store already holds the typed text before the ending key, so Escape has to put the
        // old text back.
        ASSERT_EQ(form->StringGrid1->cell(2, 3), "before999");
        QTest::keyClick(editor, k.key);
        QApplication::processEvents(); // Enter closes the editor from the event queue
        EXPECT_FALSE(form->StringGrid1->EditorMode());
        EXPECT_EQ(form->StringGrid1->cell(2, 3), k.kept);
    }
}

TEST_F(Sheet, escape_after_typing_over_a_text_restores_it) {
    form->StringGrid1->setCell(0, 1, "2.5");
    typeIntoCell(0, 1, "999");
    ASSERT_EQ(form->StringGrid1->cell(0, 1), "999");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(form->StringGrid1->EditorMode());
    EXPECT_EQ(form->StringGrid1->cell(0, 1), "2.5");
    EXPECT_EQ(form->StringGrid1->model()->index(0, 0).data().toString(), "2.5");
}

TEST_F(Sheet, growing_after_a_clear_shows_only_empty_equation_cells) {
    form->upravMriezku(3, 3);
    // Cell (15, 15) lies outside the 3 by 3 sheet; after the clear and the growth to 20 by 20 its
    // text must not show. Each row then has 21 entries.
    form->StringGrid1->setCell(15, 15, "hidden");
    QTest::mouseClick(form->Button4, Qt::LeftButton);
    form->upravMriezku(20, 20);
    for (int r = 1; r <= 20; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(sheetRow(*form, r), QStringList(21, QString()));
    }
}

} // namespace

namespace {

QPoint cellCentre(const app::TStringGrid& grid, int column, int row) {
    return grid.visualRect(grid.model()->index(row - 1, column)).center();
}

// Clicks and keys paced as a quick user's, each pause a fraction of the double-click interval,
// as a user's is of the usual 400 ms; the interval is kept short here so the test waits little.
class QuickClicks : public WindowTest {
protected:
    // With this interval, pause() waits 100 * 3 / 8 = 37 ms and waitPastTheDoubleClickInterval
    // waits 125 ms.
    static constexpr int doubleClickInterval = 100;

    void SetUp() override {
        QApplication::setDoubleClickInterval(doubleClickInterval);
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        QApplication::setDoubleClickInterval(savedInterval_);
    }

    // A user's pause between two inputs, well inside one double-click interval.
    static void pause() { QTest::qWait(doubleClickInterval * 3 / 8); }
    // Lets anything the sheet put off for a double-click interval happen.
    static void waitPastTheDoubleClickInterval() {
        QTest::qWait(doubleClickInterval + doubleClickInterval / 4);
    }

private:
    // Read when the fixture is constructed, before SetUp changes the interval, so TearDown
    // restores the value the application had.
    int savedInterval_ = QApplication::doubleClickInterval();
};

TEST_F(QuickClicks, clicking_a_cell_and_typing_stores_the_text_in_that_cell) {
    app::TStringGrid& grid = *form->StringGrid1;
    // The focus starts on Button4, away from the grid, so the first click has to start from
    // another widget.
    form->Button4->setFocus();
    const char* const texts[] = {"2", "1", "-1"};
    for (int c = 0; c < 3; ++c) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, c, 1));
        for (const char key : std::string_view(texts[c])) {
            QTest::keyClick(QApplication::focusWidget(), key);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // With only a 37 ms pause, the next click on the neighbouring cell can fall within one
        // double-click interval of the last.
        pause();
    }
    EXPECT_EQ(sheetRow(*form, 1), QStringList({"2", "1", "-1", "", "", ""}));
}

} // namespace

namespace {

TEST_F(QuickClicks, typing_into_the_current_cell_after_a_counter_step_keeps_the_text) {
    app::TStringGrid& grid = *form->StringGrid1;
    grid.setFocus();
    // A click on the counter's down arrow comes first; after it, each cell click and key is paced
    // 37 ms apart.
    QTest::mouseClick(form->UpDownR->downArrow(), Qt::LeftButton);
    pause();
    const char* const texts[] = {"2", "1"};
    for (int c = 0; c < 2; ++c) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, c, 1));
        pause();
        QTest::keyClick(QApplication::focusWidget(), texts[c][0]);
        pause();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        pause();
    }
    // Lets whatever the sheet put off by a double-click interval run before the row is read, so a
    // late action would show in the result.
    waitPastTheDoubleClickInterval();
    EXPECT_EQ(sheetRow(*form, 1), QStringList({"2", "1", "", "", "", ""}));
}

} // namespace

namespace {

TEST_F(Sheet, dragging_from_the_current_cell_selects_a_range_without_opening_an_editor) {
    app::TStringGrid& grid = *form->StringGrid1;
    grid.setFocus();
    ASSERT_EQ(grid.currentIndex(), grid.model()->index(0, 0));
    // The press starts on the already current cell (0, 1); dragging to (2, 3) spans a 3 by 3 block
    // of nine indexes.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 0, 1));
    QTest::mouseMove(grid.viewport(), cellCentre(grid, 1, 2));
    QTest::mouseMove(grid.viewport(), cellCentre(grid, 2, 3));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 2, 3));
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 9);
}

} // namespace
