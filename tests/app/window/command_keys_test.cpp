/*
 * Tests the main window's command keys, tooltips, menus and the cut command. The CommandKeys suite
 * presses Ctrl+O, Ctrl+Return and F9 from five focus places and checks that each either loads a
 * saved file through the open dialog's runner or solves the 3x3 example. The KeyTable fixture
 * compares Seen snapshots: seenAfter builds a fresh prepared window for every act, so running a
 * command, pressing its key, clicking a button and doing nothing can each be compared field by
 * field. Its tests take the keys from app::commandKeys, from the tooltips and from the menu
 * entries. Each seenAfter call replaces form, so form afterwards is the last window built.
 */
#include "app/practice/practice_window.h"
#include "app/steps/steps_window.h"
#include "app/undo/window_history.h"
#include "app/vcl/tbutton.h"
#include "app/vcl/tfiledialog.h"
#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/vcl/tupdown.h"
#include "app/window/command_keys.h"
#include "app/window/tform1.h"
#include "window/window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <tuple>
#include <vector>

namespace {

// One key combination under test; opens picks which outcome the test checks, the dialog being
// asked once or the solve writing the example's result lines.
struct CommandKey {
    const char* name;
    QKeyCombination keys;
    bool opens; // "Open saved system"; else "Solve the system"
};

// A named spot for the keyboard focus before the press; the name becomes part of the generated
// test name.
struct FocusPlace {
    const char* name;
    // Puts the focus there; the sheet holds 2x + y - z = 8, -3x - y + 2z = -11, -2x + y + 2z = -3.
    void (*focus)(app::TForm1& form);
};

// Each instance is one pair of a command key and a focus place; the temporary folder holds the
// saved system and is removed with the fixture.
class CommandKeys : public WindowTest,
                    public ::testing::WithParamInterface<std::tuple<CommandKey, FocusPlace>> {
protected:
    QTemporaryDir folder;
};

// 2 equations in 2 variables: x + y = 3, x - y = 1.
const QByteArray savedSystem = "2 2\n1 1 3\n1 -1 1\n";

TEST_P(CommandKeys, run_their_command_from_anywhere_in_the_window) {
    const auto& [key, place] = GetParam();
    // Sizes the sheet to 3 equations in 3 variables; the loop then fills columns 0 to 3 of rows 1
    // to 3, three coefficients and the right side per equation.
    form->upravMriezku(3, 3);
    for (int r = 1; r <= 3; ++r) {
        for (int c = 0; c <= 3; ++c) {
            // setCell takes the column first, then the row, both as std::uint8_t, so the int
            // counters are narrowed explicitly.
            form->StringGrid1->setCell(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r),
                                       exampleRow(r)[c]);
        }
    }
    const QString path = folder.filePath("system.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(savedSystem);
    file.close();
    int asked = 0;
    // The runner counts each time the open dialog is asked and always answers with the path of the
    // file written above.
    form->OpenDialog1->setRunner([&asked, path](QWidget*) {
        ++asked;
        return std::optional(path);
    });
    place.focus(*form);
    // The key goes to whichever widget now holds the focus, as a user's press would, not to the
    // form itself.
    QTest::keyClick(QApplication::focusWidget(), key.keys.key(), key.keys.keyboardModifiers());
    // When a box was shown, the first one's text is printed to tell which.
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.toStdString());
    // Even when the key was pressed in an open cell editor, no editor stays open afterwards.
    EXPECT_FALSE(form->StringGrid1->EditorMode());
    EXPECT_EQ(asked, key.opens ? 1 : 0);
    if (key.opens) {
        // The file's first line, 2 2, sets the row count to 2, and its second line, 1 1 3, becomes
        // equation row 1.
        EXPECT_EQ(form->pocR->text(), "2");
        EXPECT_EQ(sheetRow(*form, 1), QStringList({"1", "1", "3"}));
        EXPECT_EQ(form->Memo1->lines(), QStringList{"Solution"});
    } else {
        EXPECT_EQ(form->Memo1->lines(), exampleResultLines());
    }
}

// Ctrl+O is the only key here expected to ask the dialog; Ctrl+Return and F9 both expect the
// solve.
const CommandKey commandKeys[] = {
    {"ctrl_o", Qt::CTRL | Qt::Key_O, true},
    {"ctrl_return", Qt::CTRL | Qt::Key_Return, false},
    {"f9", QKeyCombination(Qt::Key_F9), false},
};

// Places on the sheet, in an open editor, in a counter box, in the result list and on a button, so
// each key is checked from outside the sheet too.
const FocusPlace focusPlaces[] = {
    {"sheet", [](app::TForm1& form) { form.StringGrid1->setFocus(); }},
    {"cell_editor",
     [](app::TForm1& form) {
         form.StringGrid1->setFocus();
         // The model leaves out the header row, so index(0, 0) is sheet cell (0, 1), the first
         // equation's first cell, which holds the 2 of 2x.
         form.StringGrid1->setCurrentIndex(form.StringGrid1->model()->index(0, 0));
         QTest::keyClick(form.StringGrid1, '2'); // the text the cell holds, typed over it
     }},
    {"row_count_box", [](app::TForm1& form) { form.pocR->setFocus(); }},
    {"result_list", [](app::TForm1& form) { form.Memo1->setFocus(); }},
    {"clear_button", [](app::TForm1& form) { form.Button4->setFocus(); }},
};

// Names each of the 15 instances key_in_the_place, for example ctrl_o_in_the_sheet.
INSTANTIATE_TEST_SUITE_P(Keys, CommandKeys,
                         ::testing::Combine(::testing::ValuesIn(commandKeys),
                                            ::testing::ValuesIn(focusPlaces)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_in_the_" +
                                    std::get<1>(info.param).name;
                         });

using ButtonTips = WindowTest;

// Captions stay the plain command names while tooltips carry the keys; the Solve tip's second line
// names Ctrl+T, which the tooltip test below also expects.
TEST_F(ButtonTips, name_the_keys_and_leave_the_captions_as_they_are) {
    const struct {
        app::TButton* button;
        const char* caption;
        const char* tip;
    } buttons[] = {
        {form->Button1, "Open saved system", "Open a system saved as a text file (Ctrl+O)"},
        {form->Button3, "Solve the system",
         "Solve the system (Ctrl+Return, F9)\nCtrl+T shows the steps of the elimination"},
        {form->Button4, "Clear matrix", "Empty every equation cell and the result list"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(b.button->text(), b.caption);
        EXPECT_EQ(b.button->toolTip(), b.tip);
    }
}

using Cut = WindowTest;

TEST_F(Cut, ctrl_x_copies_the_selection_then_empties_it_in_one_step) {
    fillEveryCell(*form);
    const WindowContents before = contentsOf(*form);
    app::TStringGrid& grid = *form->StringGrid1;
    grid.setFocus();
    // Model indices (1, 1) to (2, 2) are columns 1 and 2 of sheet rows 2 and 3, hence the c1r2 to
    // c2r3 texts below.
    grid.setCurrentIndex(grid.model()->index(1, 1));
    grid.selectionModel()->select(
        QItemSelection(grid.model()->index(1, 1), grid.model()->index(2, 2)),
        QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(&grid, Qt::Key_X, Qt::ControlModifier);
    // Cells of a row are joined by a tab and rows by a newline.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "c1r2\tc2r2\nc1r3\tc2r3");
    EXPECT_EQ(sheetRow(*form, 2), QStringList({"c0r2", "", "", "c3r2", "c4r2", "c5r2"}));
    EXPECT_EQ(sheetRow(*form, 3), QStringList({"c0r3", "", "", "c3r3", "c4r3", "c5r3"}));
    // Copying and emptying make a single undo step, so one undo restores everything fillEveryCell
    // wrote.
    EXPECT_EQ(form->history().stack().count(), 1);
    form->history().undo();
    EXPECT_EQ(contentsOf(*form), before);
}

TEST_F(Cut, ctrl_x_in_an_open_editor_cuts_the_editors_text) {
    form->StringGrid1->setCell(1, 1, "kept");
    typeIntoCell(0, 1, "123");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Selects two characters from position 1, the 23 of 123, so the cut leaves 1.
    editor->setSelection(1, 2);
    QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
    // The editor stays open and the neighbouring cell keeps its text: the cut acted on the
    // editor's text, not on the sheet's selection.
    EXPECT_TRUE(form->StringGrid1->EditorMode());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "23");
    EXPECT_EQ(form->StringGrid1->cell(0, 1), "1");
    EXPECT_EQ(form->StringGrid1->cell(1, 1), "kept");
}

// What a key, a click or a menu entry leaves behind that a user can see.
struct Seen {
    WindowContents contents;
    QString clipboard;
    // undoSteps is the stack's count and undoIndex its index, so an undo that leaves the count
    // alone still shows as a lower index.
    int undoSteps = 0;
    int undoIndex = 0;
    bool stepsShown = false;
    bool practiceShown = false;
    // The open dialog's runner set in prepare counts these asks.
    int opened = 0; // times the open dialog was asked
    // Counts only the boxes raised by the act, not those raised while preparing or focusing.
    std::size_t boxesShown = 0;

    // Every field is compared, so a change in any one of them makes two snapshots differ; the
    // tests rely on this with EXPECT_NE to prove that a command did something.
    bool operator==(const Seen&) const = default;
};

// gtest uses this overload in failure messages, so a failed comparison shows the fields in words
// rather than as raw bytes.
void PrintTo(const Seen& seen, std::ostream* out) {
    PrintTo(seen.contents, out);
    *out << " clipboard \"" << seen.clipboard.toStdString() << "\" undo " << seen.undoIndex << "/"
         << seen.undoSteps << (seen.stepsShown ? " steps shown" : "")
         << (seen.practiceShown ? " practice shown" : "") << " opened " << seen.opened << " boxes "
         << seen.boxesShown;
}

using Act = std::function<void(app::TForm1&)>;

// Each check runs on a fresh window in which every command of the table changes something: the
// 3x3 example with a cell edit to undo and one to redo, two cells of two equations selected,
// a block of two equations on the clipboard and a saved system for the open dialog.
class KeyTable : public WindowTest {
protected:
    // A new window for every snapshot means each act starts from the same prepared state and no
    // earlier check carries into the next.
    Seen seenAfter(const Act& focus, const Act& act) {
        form = std::make_unique<app::TForm1>();
        showActive(*form);
        prepare();
        focus(*form);
        // Boxes raised while preparing or focusing are left out of the snapshot's count.
        const std::size_t boxesBefore = boxes.size();
        act(*form);
        // Lets events queued by the act run before the snapshot is read.
        QApplication::processEvents();
        return {contentsOf(*form),
                QGuiApplication::clipboard()->text(),
                form->history().stack().count(),
                form->history().stack().index(),
                form->Steps->isVisible(),
                form->Practice->isVisible(),
                opened_,
                boxes.size() - boxesBefore};
    }

    // What the focus alone leaves: a key that leaves the same has run nothing.
    Seen seenUntouched(const Act& focus) {
        return seenAfter(focus, [](app::TForm1&) {});
    }

private:
    void prepare() {
        form->upravMriezku(3, 3);
        for (int r = 1; r <= 3; ++r) {
            for (int c = 0; c <= 3; ++c) {
                form->StringGrid1->setCell(static_cast<std::uint8_t>(c),
                                           static_cast<std::uint8_t>(r), exampleRow(r)[c]);
            }
        }
        // Two committed edits, 9 and then 7 in column 3 of rows 1 and 2, followed by one undo,
        // leave one step to undo and one to redo.
        typeIntoCell(3, 1, "9");
        pressEnter();
        typeIntoCell(3, 2, "7");
        pressEnter();
        form->history().undo();
        app::TStringGrid& grid = *form->StringGrid1;
        // Model (0, 0) to (1, 1) selects columns 0 and 1 of equation rows 1 and 2, with the
        // current cell on the first.
        grid.setCurrentIndex(grid.model()->index(0, 0));
        grid.selectionModel()->select(
            QItemSelection(grid.model()->index(0, 0), grid.model()->index(1, 1)),
            QItemSelectionModel::ClearAndSelect);
        // Two rows of three cells, tab separated, for a paste to change.
        QGuiApplication::clipboard()->setText("1\t2\t3\n4\t5\t6");
        const QString path = folder_.filePath("system.txt");
        QFile file(path);
        // A failed ASSERT_TRUE returns from prepare alone, skipping the runner below, and marks
        // the test as failed.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(savedSystem);
        // Reset for each window, so opened counts only the asks made since this prepare.
        opened_ = 0;
        form->OpenDialog1->setRunner([this, path](QWidget*) {
            ++opened_;
            return std::optional(path);
        });
    }

    QTemporaryDir folder_;
    int opened_ = 0;
};

// Sends only the first combination of the sequence; the tooltip test asserts a count of 1 for each
// key it presses.
void press(const QKeySequence& keys) {
    QTest::keyClick(QApplication::focusWidget(), keys[0].key(), keys[0].keyboardModifiers());
}

struct Place {
    const char* name;
    Act focus;
};

const Place onTheClearButton{"clear_button", [](app::TForm1& form) { form.Button4->setFocus(); }};
const Place onTheSheet{"sheet", [](app::TForm1& form) { form.StringGrid1->setFocus(); }};
// Typing 5 on the sheet opens an editor on the current cell that prepare set, model (0, 0).
const Place inACellEditor{"cell_editor", [](app::TForm1& form) {
                              form.StringGrid1->setFocus();
                              QTest::keyClick(form.StringGrid1, '5');
                          }};

// A row's reach decides where its keys are pressed: window keys on a button and on the sheet,
// sheet keys on the sheet alone, and the third kind also in an open editor.
std::vector<Place> placesOf(app::KeyReach reach) {
    switch (reach) {
    case app::KeyReach::window:
        return {onTheClearButton, onTheSheet};
    case app::KeyReach::sheet:
        return {onTheSheet};
    case app::KeyReach::sheetOrBlockInEditor:
        return {onTheSheet, inACellEditor};
    }
    // Reached only by a KeyReach value that no case names; such a row gets no places and so is
    // pressed nowhere.
    return {};
}

// Pressed where its row says it reaches, every key does what its command does, and that is
// something.
TEST_F(KeyTable, every_key_of_every_row_is_bound_to_its_command) {
    for (const app::CommandKey& row : app::commandKeys()) {
        const QList<QKeySequence> keys = app::keysOf(row);
        // A row without keys would pass the loops below unchecked, so an empty list fails on its
        // own, printed with the command's number.
        EXPECT_FALSE(keys.isEmpty()) << static_cast<int>(row.command);
        for (const QKeySequence& key : keys) {
            for (const Place& place : placesOf(row.reach)) {
                SCOPED_TRACE(key.toString().toStdString() + " in the " + place.name);
                // Three fresh windows per key and place: the command run directly, nothing done,
                // and the key pressed; the command must differ from nothing, and the key must
                // match the command exactly.
                const Seen ran =
                    seenAfter(place.focus, [&row](app::TForm1& form) { form.run(row.command); });
                EXPECT_NE(ran, seenUntouched(place.focus)) << "the command changes nothing here";
                EXPECT_EQ(seenAfter(place.focus, [&key](app::TForm1&) { press(key); }), ran);
            }
        }
    }
}

// In an open cell editor the sheet's keys that are no paste are the editor's own: the edit
// stays open, and no command copies, cuts or empties the selected cells.
TEST_F(KeyTable, in_an_open_editor_the_other_sheet_keys_are_the_editors) {
    // The baseline has the editor open on cell (0, 1) with 5 typed.
    const Seen untouched = seenUntouched(inACellEditor.focus);
    for (const app::CommandKey& row : app::commandKeys()) {
        // Keys of the sheetOrBlockInEditor kind act in an editor and are pressed there by the test
        // above; only sheet keys are checked here.
        if (row.reach != app::KeyReach::sheet) {
            continue;
        }
        for (const QKeySequence& key : app::keysOf(row)) {
            SCOPED_TRACE(key.toString().toStdString());
            const Seen pressed =
                seenAfter(inACellEditor.focus, [&key](app::TForm1&) { press(key); });
            // form here is the window that the last seenAfter built.
            EXPECT_TRUE(form->StringGrid1->EditorMode());
            EXPECT_EQ(pressed.clipboard, untouched.clipboard);
            EXPECT_EQ(pressed.undoSteps, untouched.undoSteps);
            // Cell (1, 1) is in prepare's selection and holds the 1 of the first equation.
            EXPECT_EQ(form->StringGrid1->cell(1, 1), "1") << "the other selected cells stay";
            // Row 2 is also selected; it equals the example row because prepare's edit of 7 there
            // was undone.
            EXPECT_EQ(sheetRow(*form, 2), exampleRow(2));
        }
    }
}

// The texts of the key names a tooltip holds: "Ctrl+Return", "F9".
QStringList keyNamesIn(const QString& text) {
    // Matches one or more modifier names, each followed by a plus, then a key name that ends at a
    // space, comma or bracket, or else a lone F key of one or two digits; for "(Ctrl+Return, F9)"
    // that gives Ctrl+Return and F9.
    static const QRegularExpression name(
        QStringLiteral(R"((?:(?:Ctrl|Shift|Alt|Meta)\+)+[^\s,()]+|\bF\d{1,2}\b)"));
    QStringList names;
    for (const QRegularExpressionMatch& match : name.globalMatch(text)) {
        names << match.captured();
    }
    return names;
}

// A control's name, for the trace, and a function that finds the control in a given window, so
// each fresh window yields its own widget.
struct Control {
    const char* name;
    QWidget* (*of)(app::TForm1& form);
};

// The window's controls: a tooltip anywhere else fails the test until it is listed here.
const Control controls[] = {
    {"StringGrid1", [](app::TForm1& f) -> QWidget* { return f.StringGrid1; }},
    {"Button4", [](app::TForm1& f) -> QWidget* { return f.Button4; }},
    {"Button1", [](app::TForm1& f) -> QWidget* { return f.Button1; }},
    {"Label1", [](app::TForm1& f) -> QWidget* { return f.Label1; }},
    {"pocR", [](app::TForm1& f) -> QWidget* { return f.pocR; }},
    {"UpDownR", [](app::TForm1& f) -> QWidget* { return f.UpDownR; }},
    {"Label2", [](app::TForm1& f) -> QWidget* { return f.Label2; }},
    {"PocS", [](app::TForm1& f) -> QWidget* { return f.PocS; }},
    {"UpDownS", [](app::TForm1& f) -> QWidget* { return f.UpDownS; }},
    {"Button2", [](app::TForm1& f) -> QWidget* { return f.Button2; }},
    {"Button3", [](app::TForm1& f) -> QWidget* { return f.Button3; }},
    {"Memo1", [](app::TForm1& f) -> QWidget* { return f.Memo1; }},
};

// A key a tooltip names does something when pressed on its control; a key named in a button's
// brackets does what a click on it does.
TEST_F(KeyTable, every_key_a_tooltip_names_is_bound) {
    // The main window's own controls; the Steps window's switches have tooltips of their own.
    for (const QWidget* widget : form->findChildren<QWidget*>()) {
        // window() gives the top level a widget sits in, so only the main window's own widgets
        // must be listed when they have a tooltip.
        EXPECT_TRUE(
            widget->window() != form.get() || widget->toolTip().isEmpty() ||
            std::ranges::any_of(controls, [&](const Control& c) { return c.of(*form) == widget; }))
            << widget->metaObject()->className() << ": " << widget->toolTip().toStdString();
    }
    QStringList named;
    for (const Control& control : controls) {
        const QString tip = control.of(*form)->toolTip();
        // Takes the first line of the tip and then the text between its first opening and closing
        // brackets: for the Solve tip that is "Ctrl+Return, F9", leaving out the Ctrl+T of the
        // second line.
        const QString brackets = tip.section(u'\n', 0, 0).section(u'(', 1).section(u')', 0, 0);
        const Act focus = [&control](app::TForm1& f) { control.of(f)->setFocus(); };
        for (const QString& keyName : keyNamesIn(tip)) {
            SCOPED_TRACE(control.name + (u' ' + keyName).toStdString());
            named << keyName;
            // NativeText reads names such as Ctrl+Return as the tooltip spells them.
            const QKeySequence key = QKeySequence::fromString(keyName, QKeySequence::NativeText);
            // press sends only the first combination, so a name that parsed to more than one would
            // not be tested as written.
            ASSERT_EQ(key.count(), 1);
            const Seen pressed = seenAfter(focus, [&key](app::TForm1&) { press(key); });
            EXPECT_NE(pressed, seenUntouched(focus));
            // Only keys named in the brackets must match a click; Ctrl+T on Button3 just has to
            // change something.
            if (keyNamesIn(brackets).contains(keyName)) {
                auto* button = qobject_cast<app::TButton*>(control.of(*form));
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(pressed, seenAfter(focus, [&control](app::TForm1& f) {
                              qobject_cast<app::TButton*>(control.of(f))->click();
                          }));
            }
        }
    }
    // The order follows the controls table and then each tip: Button1's Ctrl+O, then Button3's
    // three keys.
    EXPECT_EQ(named, QStringList({"Ctrl+O", "Ctrl+Return", "F9", "Ctrl+T"}));
}

// The member function builds a new menu on each call; the test owns the result and deletes it
// through unique_ptr.
struct MenuOf {
    const char* name;
    QMenu* (app::TForm1::*menu)();
    Act focus;
};

// A menu entry that names a key does what the key does, pressed where the menu opens.
TEST_F(KeyTable, every_key_a_menu_entry_names_runs_the_entry) {
    const MenuOf menus[] = {
        {"sheet", &app::TForm1::sheetMenu, onTheSheet.focus},
        {"result_list", &app::TForm1::resultListMenu,
         [](app::TForm1& form) { form.Memo1->setFocus(); }},
    };
    QStringList named;
    for (const MenuOf& of : menus) {
        // The entries' keys, read before the window that owns the menu gives way to fresh ones.
        QList<QKeySequence> keys;
        {
            // Each call builds a fresh menu, which is deleted at the end of the block; only the
            // shortcuts are kept.
            const std::unique_ptr<QMenu> menu((form.get()->*of.menu)());
            for (const QAction* entry : menu->actions()) {
                keys << entry->shortcut();
            }
        }
        // The entry is found again by its index i in each fresh window's menu, so both menu
        // functions must build the same entries in the same order every time.
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const QKeySequence& key = keys[i];
            if (key.isEmpty()) {
                continue; // a separator, or the result list's own entries
            }
            SCOPED_TRACE(std::string(of.name) + ": " + key.toString().toStdString());
            named << key.toString();
            const Seen triggered = seenAfter(of.focus, [&of, i](app::TForm1& form) {
                const std::unique_ptr<QMenu> shown((form.*of.menu)());
                // trigger runs the entry without showing the menu.
                shown->actions()[i]->trigger();
            });
            EXPECT_NE(triggered, seenUntouched(of.focus));
            EXPECT_EQ(seenAfter(of.focus, [&key](app::TForm1&) { press(key); }), triggered);
        }
    }
    // Duplicates stay in named, so Ctrl+T and Ctrl+R each appear twice.
    EXPECT_EQ(named, QStringList({"Ctrl+C", "Ctrl+X", "Ctrl+V", "Ctrl+Shift+V", "Del", "Ctrl+T",
                                  "Ctrl+R", "Ctrl+T", "Ctrl+R"}));
}

} // namespace
