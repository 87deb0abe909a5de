/*
 * Checks the equation window as the fixture opens it, before any user input: its counters and
 * sheet size, the fixed pixel places of its controls, their fonts, colours and texts, the sheet's
 * cell sizes and header behaviour, the tab order, the disabled save button, accessible names, the
 * result list's keys and closing. Each test gets a fresh form from WindowTest, already shown and
 * active, so focus and geometry checks start from the opening state. The tests drive the form with
 * real key and mouse events through QTest. They read state back through the form's public
 * controls, the boxes list of shown messages and the sheetRow helper.
 */
#include "app/vcl/tbutton.h"
#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/vcl/tupdown.h"
#include "app/window/tform1.h"
#include "window/window_fixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

using StartUp = WindowTest;

// Five equations in five variables give a sheet of six rows and six columns. Row 0 holds the
// headers x1 to x5 and b, rows 1 to 5 start empty, and the result list holds only its title line.
TEST_F(StartUp, opens_on_five_equations_in_five_variables) {
    EXPECT_EQ(form->windowTitle(), "Solving the system of linear equations");
    EXPECT_EQ(form->pocR->text(), "5");
    EXPECT_EQ(form->PocS->text(), "5");
    EXPECT_EQ(form->StringGrid1->RowCount(), 6);
    EXPECT_EQ(form->StringGrid1->ColCount(), 6);
    // sheetRow reads row 0 through cell(), so the header names are held as cell texts as well as
    // in the Qt header checked below.
    EXPECT_EQ(sheetRow(*form, 0), QStringList({"x1", "x2", "x3", "x4", "x5", "b"}));
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        // QStringList(6, QString()) is six empty strings, one per column.
        EXPECT_EQ(sheetRow(*form, r), QStringList(6, QString()));
    }
    EXPECT_EQ(form->Memo1->lines(), QStringList{"Solution"});
    // The Qt header model carries the names too: section 5, the last of six, reads b.
    EXPECT_EQ(form->StringGrid1->horizontalHeader()->count(), 6);
    EXPECT_EQ(form->StringGrid1->model()->headerData(5, Qt::Horizontal).toString(), "b");
}

TEST_F(StartUp, every_control_stands_at_its_pixel_rectangle_and_stays_there_on_resize) {
    EXPECT_EQ(form->size(), QSize(499, 324));
    // Each rectangle is x, y, width and height, relative to the form.
    const struct {
        const char* name;
        QWidget* control;
        QRect rect;
    } places[] = {
        {"Label1", form->Label1, {15, 23, 114, 30}},
        {"Label2", form->Label2, {15, 53, 136, 45}},
        {"StringGrid1", form->StringGrid1, {8, 114, 345, 199}},
        {"Button4", form->Button4, {360, 16, 130, 30}},
        {"Button1", form->Button1, {220, 16, 130, 30}},
        {"pocR", form->pocR, {157, 17, 33, 28}},
        {"UpDownR", form->UpDownR, {190, 17, 16, 28}},
        {"PocS", form->PocS, {157, 48, 33, 28}},
        {"UpDownS", form->UpDownS, {190, 48, 16, 28}},
        {"Button2", form->Button2, {220, 46, 130, 30}},
        {"Button3", form->Button3, {360, 46, 130, 30}},
        {"Memo1", form->Memo1, {368, 112, 121, 201}},
    };
    // After growing the form to 800 by 600 every rectangle must still equal its opening one.
    // processEvents lets pending resize events run before the geometry is read.
    form->resize(800, 600);
    QApplication::processEvents();
    for (const auto& p : places) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.control->geometry(), p.rect);
        // geometry() is relative to the parent, so each control must sit directly on the form for
        // the rectangles to mean form coordinates.
        EXPECT_EQ(p.control->parentWidget(), form.get());
    }
}

TEST_F(StartUp, controls_carry_their_texts_fonts_and_colours) {
    // Sheet, header row and result list share this teal text colour.
    const QColor teal(0, 128, 128);
    const struct {
        const char* name;
        QWidget* control;
        int pixels;
        bool italic;
        QPalette::ColorRole role;
        QColor color;
    } fonts[] = {
        {"Label1", form->Label1, 12, false, QPalette::WindowText, Qt::black},
        {"Label2", form->Label2, 12, false, QPalette::WindowText, Qt::black},
        {"StringGrid1", form->StringGrid1, 13, false, QPalette::Text, teal},
        {"header row", form->StringGrid1->horizontalHeader(), 13, false, QPalette::ButtonText,
         teal},
        {"Button4", form->Button4, 12, false, QPalette::ButtonText,
         QApplication::palette().color(QPalette::ButtonText)},
        {"Button1", form->Button1, 12, false, QPalette::ButtonText,
         QApplication::palette().color(QPalette::ButtonText)},
        {"pocR", form->pocR, 17, false, QPalette::Text, Qt::black},
        {"PocS", form->PocS, 17, false, QPalette::Text, Qt::black},
        {"Button2", form->Button2, 12, false, QPalette::ButtonText,
         QApplication::palette().color(QPalette::ButtonText)},
        {"Button3", form->Button3, 11, true, QPalette::ButtonText,
         QApplication::palette().color(QPalette::ButtonText)},
        {"Memo1", form->Memo1, 12, false, QPalette::Text, teal},
    };
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.name);
        // QFontInfo reports the font the system actually matched, not the one requested. Either of
        // two serif families passes, depending on what the machine has installed.
        const QFontInfo font(f.control->font());
        EXPECT_TRUE(font.family() == "Georgia" || font.family() == "DejaVu Serif")
            << font.family().toStdString();
        EXPECT_EQ(font.pixelSize(), f.pixels);
        // Every listed control is bold; only Button3 is italic, and it is also the smallest at 11
        // pixels.
        EXPECT_TRUE(font.bold());
        EXPECT_EQ(font.italic(), f.italic);
        // The Active group is read because a shown, focused window paints with it.
        EXPECT_EQ(f.control->palette().color(QPalette::Active, f.role), f.color);
    }
    EXPECT_EQ(form->Label1->text(), "Number of rows");
    EXPECT_EQ(form->Label2->text(), "Number of columns");
    EXPECT_TRUE(form->Label1->wordWrap());
    EXPECT_TRUE(form->Label2->wordWrap());
    EXPECT_EQ(form->Button4->text(), "Clear matrix");
    EXPECT_EQ(form->Button1->text(), "Open saved system");
    EXPECT_EQ(form->Button2->text(), "Save system");
    EXPECT_EQ(form->Button3->text(), "Solve the system");
    // The form's background takes the application palette's button colour, not its window colour.
    EXPECT_EQ(form->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Button));
}

TEST_F(StartUp, the_sheet_has_30_by_24_pixel_cells_and_a_fixed_header_row) {
    app::TStringGrid& grid = *form->StringGrid1;
    // Each cell is followed by its 1-pixel grid line, which a Qt section includes.
    EXPECT_EQ(grid.columnWidth(0), 31);
    EXPECT_EQ(grid.columnWidth(5), 31);
    // Row height 25 is a 24-pixel cell plus its grid line, and the header row is exactly as tall.
    EXPECT_EQ(grid.rowHeight(0), 25);
    EXPECT_EQ(grid.horizontalHeader()->height(), 25);
    EXPECT_FALSE(grid.verticalHeader()->isVisible());
    // A fixed, non-clickable header cannot be resized by dragging and does nothing when clicked.
    EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_FALSE(grid.horizontalHeader()->sectionsClickable());
    EXPECT_TRUE(grid.showGrid());
    EXPECT_EQ(grid.selectionMode(), QAbstractItemView::ContiguousSelection);
    EXPECT_EQ(grid.textElideMode(), Qt::ElideNone);
    EXPECT_FALSE(grid.wordWrap());
    EXPECT_FALSE(grid.tabKeyNavigation());
    // upravMriezku(20, 20) gives 20 equations in 20 variables. Column index 20 is then the b
    // column, and model row 19 is the last equation, because the header row is not a model row;
    // the new cells keep the same sizes.
    form->upravMriezku(20, 20);
    EXPECT_EQ(grid.columnWidth(20), 31);
    EXPECT_EQ(grid.rowHeight(19), 25);
    // Processing events lets the view set up its scroll bars for the larger sheet before their
    // visibility is read.
    QApplication::processEvents();
    EXPECT_TRUE(grid.verticalScrollBar()->isVisible());
    EXPECT_TRUE(grid.horizontalScrollBar()->isVisible());
    // Scrolling down keeps the header row in view, at the top.
    const QRect headerPlace = grid.horizontalHeader()->geometry();
    grid.scrollToBottom();
    QApplication::processEvents();
    // A value above zero proves the view really scrolled, so the unchanged header place shows it
    // stays put rather than scrolling away.
    EXPECT_GT(grid.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(grid.horizontalHeader()->isVisible());
    EXPECT_EQ(grid.horizontalHeader()->geometry(), headerPlace);
}

// Tab from the sheet visits Button4, Button1, both count boxes, Button3, the result list and then
// the sheet again. The up-down counters and the disabled Button2 never take the focus.
TEST_F(StartUp, tab_runs_through_the_controls_in_order_skipping_counters_and_the_disabled_button) {
    form->StringGrid1->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), form->StringGrid1);
    const QWidget* expected[] = {form->Button4, form->Button1, form->pocR,       form->PocS,
                                 form->Button3, form->Memo1,   form->StringGrid1};
    for (const QWidget* next : expected) {
        // Each key goes to whichever widget holds the focus at that moment, as a keyboard's would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    EXPECT_EQ(form->UpDownR->focusPolicy(), Qt::NoFocus);
    // The counter's arrow buttons refuse focus as well, so clicking them leaves the focus where it
    // was.
    EXPECT_EQ(form->UpDownR->upArrow()->focusPolicy(), Qt::NoFocus);
}

TEST_F(StartUp, tab_leaves_the_sheet_also_from_an_open_cell_editor) {
    // typeIntoCell(0, 1, "3") opens an editor on the first cell of equation 1 by typing into it.
    typeIntoCell(0, 1, "3");
    ASSERT_TRUE(form->StringGrid1->EditorMode());
    // Tab from the open editor must commit the text and leave the sheet for Button4, not move to
    // the next cell; the current column stays 0.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Button4);
    EXPECT_EQ(form->StringGrid1->cell(0, 1), "3");
    EXPECT_EQ(form->StringGrid1->currentIndex().column(), 0);
}

TEST_F(StartUp, the_save_button_is_disabled_and_a_click_does_nothing) {
    // A click on the disabled Button2 must have no effect: no message box, the cell keeps its text
    // and the result list is unchanged.
    EXPECT_FALSE(form->Button2->isEnabled());
    form->StringGrid1->setCell(0, 1, "4");
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form->StringGrid1->cell(0, 1), "4");
    EXPECT_EQ(form->Memo1->lines(), QStringList{"Solution"});
    // The other three commands stay enabled beside it.
    EXPECT_TRUE(form->Button1->isEnabled());
    EXPECT_TRUE(form->Button3->isEnabled());
    EXPECT_TRUE(form->Button4->isEnabled());
}

TEST_F(StartUp, each_control_has_an_accessible_name) {
    const struct {
        QWidget* control;
        const char* name;
    } names[] = {
        {form->StringGrid1, "Equation sheet"}, {form->Button4, "Clear matrix"},
        {form->Button1, "Open saved system"},  {form->pocR, "Number of rows"},
        {form->PocS, "Number of columns"},     {form->Button2, "Save system"},
        {form->Button3, "Solve the system"},   {form->Memo1, "Solution"},
    };
    // Most names match the visible label or button texts, while the sheet and the result list get
    // names of their own.
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(n.control->accessibleName(), n.name);
    }
}

TEST_F(StartUp, the_result_list_takes_new_lines_on_enter_and_passes_tab_on) {
    app::TMemo& memo = *form->Memo1;
    // The result list wraps at the widget's width and never shows scroll bars.
    EXPECT_EQ(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    memo.setFocus();
    // The cursor moves to the end so the new line goes after the title line.
    memo.moveCursor(QTextCursor::End);
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, "note");
    EXPECT_EQ(memo.lines(), QStringList({"Solution", "note"}));
    QTest::keyClick(&memo, Qt::Key_Tab);
    // The lines are unchanged after Tab, so no tab character went in; the focus moved on to the
    // sheet instead.
    EXPECT_EQ(memo.lines(), QStringList({"Solution", "note"}));
    EXPECT_EQ(QApplication::focusWidget(), form->StringGrid1);
}

} // namespace

namespace {

TEST_F(StartUp, closing_the_window_ends_the_event_loop_without_a_question) {
    // A cell holds entered text, so closing could have asked about it; boxes must stay empty.
    form->StringGrid1->setCell(0, 1, "entered");
    // The zero-delay timer runs close only once exec below has started the event loop.
    QTimer::singleShot(0, form.get(), [this] { form->close(); });
    QTimer guard;
    guard.setSingleShot(true);
    bool timedOut = false;
    // The 5000 ms guard ends the loop with code 1 if closing never quits it, so a hang fails the
    // test instead of blocking the run.
    QObject::connect(&guard, &QTimer::timeout, &guard, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    guard.start(5000);
    // exec returns 0 only when the loop ended because the window closed, not through the guard.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(form->isVisible());
}

} // namespace

namespace {

TEST_F(StartUp, enter_and_space_on_a_focused_button_click_it) {
    // Return, keypad Enter and Space must each click the focused Button4.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        // Each round first adds a line; Clear matrix resets the result list to its title line,
        // which proves the click ran.
        form->Memo1->addLine("earlier");
        form->Button4->setFocus();
        QTest::keyClick(form->Button4, key);
        EXPECT_EQ(form->Memo1->lines(), QStringList{"Solution"}) << "Clear matrix did not run";
    }
}

} // namespace
