// "Practice the elimination" in the real main window: opened from its key and both menus, the
// operation line, its errors, the history (undo, redo, going back, starting over), the notice
// of a changed sheet, and a main window that stays as it was through all of it.

#include "app/practice/matrix_check_panel.h"
#include "app/practice/practice_history.h"
#include "app/practice/practice_window.h"
#include "app/steps/steps_choices.h"
#include "app/steps/steps_file.h"
#include "app/steps/steps_window.h"
#include "app/undo/window_history.h"
#include "app/vcl/tbutton.h"
#include "app/vcl/tstringgrid.h"
#include "app/window/tform1.h"
#include "engine/equation_model.h"
#include "engine/practice/operation_reader.h"
#include "engine/practice/practice_document.h"
#include "engine/practice/practice_record.h"
#include "engine/steps/steps_forms.h"
#include "engine/steps/worked_elimination.h"
#include "support/systems.h"
#include "window/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The main window's sheet for most tests: three equations in three variables, each row holding its
// coefficients and then b.
const std::vector<std::vector<QString>> example = {
    {"2", "1", "-1", "8"}, {"-3", "-1", "2", "-11"}, {"-2", "1", "2", "-3"}};

// The example's way to its reduced form, with the matrix after each of its first three
// operations, which reach a row echelon form.
const QStringList toEchelon = {"R2 -> R2 + 3/2 R1", "R3 -> R3 + R1", "R3 = R3 - 4R2"};
// The six further operations take the echelon form to the reduced one, nine operations with
// toEchelon; the status tests expect that count from the steps as well.
const QStringList echelonToReduced = {"R3 -> -R3",     "R2 -> 2R2",     "R2 -> R2 - R3",
                                      "R1 -> R1 + R3", "R1 -> R1 - R2", "R1 -> (1/2)R1"};

// The same values as example, in the engine's test type, so a model can be built without a window.
const engine::testing::Texts exampleTexts = {
    {"2", "1", "-1", "8"}, {"-3", "-1", "2", "-11"}, {"-2", "1", "2", "-3"}};

// The example's record after lines, as the engine makes it without a window, in the document
// that the steps' writers write, with the values in style and the remembered notation.
engine::steps::StepsDocument exampleDocument(const QStringList& lines,
                                             engine::steps::ValueStyle style) {
    using namespace engine::practice;
    // Built from texts the way the window builds it from its sheet, so both start from the same
    // matrix.
    const engine::EquationModel system = engine::testing::builtModel(exampleTexts);
    // The record begins at the system's matrix and grows by one entry for each operation applied.
    PracticeRecord record = startPractice(system);
    for (const QString& line : lines) {
        // A line may hold several operations separated by ';', read against the record's equation
        // count. EXPECT rather than ASSERT lets a bad line be reported while the remaining lines
        // are still applied.
        const OperationReading reading = readOperations(line.toStdString(), record.equations);
        EXPECT_FALSE(reading.error) << line.toStdString();
        for (const RowOperation& operation : reading.operations) {
            apply(record, operation);
        }
    }
    // The value style comes from the caller and the notation from the remembered choices, so the
    // document is written the way the window writes it under the current settings.
    engine::steps::StepsChoices choices;
    choices.values = style;
    choices.notation = app::rememberedChoices().notation;
    // The steps' own worked elimination goes with the record, which the status count and the
    // written record compare against.
    return practiceDocumentOf(record, engine::steps::workElimination(system), choices,
                              std::nullopt);
}

// The writers return UTF-8 bytes, while the clipboard holds QStrings; the explicit size reads
// exactly the string's bytes.
QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A file that cannot be opened reads as "(no file)", so the failure message shows that case
// plainly instead of an empty string.
std::string fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(no file)";
}

// Returns nullptr when no action's text matches.
QAction* actionNamed(QMenu& menu, const QString& name) {
    for (QAction* action : menu.actions()) {
        if (action->text() == name) {
            return action;
        }
    }
    return nullptr;
}

// Everything of the main window that practice must leave alone.
struct MainWindowState {
    // The sheet's texts as contentsOf reads them.
    WindowContents contents;
    // The main window's undo stack count and index; any step that practice pushed or undid there
    // would move one of them.
    int undoSteps = 0;
    int undoIndex = 0;
    // The engine's global model matrix, which Solve sets.
    engine::poleR2 model;

    // Compares all four fields, so one EXPECT_EQ covers the whole main window.
    bool operator==(const MainWindowState&) const = default;
};

// Snapshots the state before and after an action, for comparison with operator==.
MainWindowState stateOf(const app::TForm1& form) {
    return {contentsOf(form), form.history().stack().count(), form.history().stack().index(),
            engine::model.matrix};
}

// form and boxes come from WindowTest; boxes collects the message boxes that were shown.
class PracticeWindow : public WindowTest {
protected:
    // The form's practice window, reached through its Practice member; the tests close and reopen
    // the same object.
    app::PracticeWindow& practice() const { return *form->Practice; }

    // Sizes the sheet to rows.size() equations and one fewer variables than cells per row, then
    // writes each cell one sheet row down, below the header. Example: example gives 3 equations, 3
    // variables, and cells (0..3, 1..3). rows must not be empty, because front() is read.
    void enter(const std::vector<std::vector<QString>>& rows) {
        form->upravMriezku(static_cast<std::uint8_t>(rows.size()),
                           static_cast<std::uint8_t>(rows.front().size() - 1));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                form->StringGrid1->setCell(static_cast<std::uint8_t>(c),
                                           static_cast<std::uint8_t>(r + 1), rows[r][c]);
            }
        }
    }
    // ASSERT inside a void helper ends only this helper, so callers continue even when the window
    // failed to activate.
    void openPractice() {
        form->showPractice();
        ASSERT_TRUE(isActive());
    }
    // The practice window is the application's active window, not only shown as one.
    bool isActive() const {
        // Activation arrives asynchronously from the window system; qWaitFor keeps processing
        // events until the condition holds or its timeout passes.
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == &practice(); });
    }
    // Types the line into the operation line and presses Enter, as a student does.
    void type(const QString& line) {
        // One key event per character, so the line's own editing and undo see real typing.
        QTest::keyClicks(&practice().operationLine(), line);
        QTest::keyClick(&practice().operationLine(), Qt::Key_Return);
    }
    void typeAll(const QStringList& lines) {
        for (const QString& line : lines) {
            type(line);
        }
    }
    // Keys go to whichever widget has focus now, the way a user's shortcut does; that lets the
    // line's own Ctrl+Z win when it holds text.
    void press(QKeyCombination keys) {
        QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
    }
    // The list that shows recordEntries, found by its object name.
    QListWidget& record() const { return *practice().findChild<QListWidget*>("record"); }
    // Item views take mouse events on their viewport, so the click lands at the centre of the
    // item's rect there.
    void clickEntry(int row) {
        QListWidget& list = record();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(row)).center());
    }
    // Returns the first push button whose text matches exactly. A missing one throws, and gtest
    // reports the throw as the test's failure.
    QPushButton& button(const QString& text) const {
        for (QPushButton* button : practice().findChildren<QPushButton*>()) {
            if (button->text() == text) {
                return *button;
            }
        }
        throw std::logic_error("no button " + text.toStdString());
    }
};

TEST_F(PracticeWindow, opens_from_its_key_and_both_menus_with_the_focus_on_its_line) {
    // Each way has a name for SCOPED_TRACE and opens the window from the form.
    const std::vector<std::pair<const char*, std::function<void(app::TForm1&)>>> ways = {
        {"ctrl_r", [](app::TForm1& f) { QTest::keyClick(&f, Qt::Key_R, Qt::ControlModifier); }},
        {"result_list_menu",
         [](app::TForm1& f) {
             // The menu is owned here and deleted at the end of the lambda; the action is
             // triggered without the menu ever being shown.
             std::unique_ptr<QMenu> menu(f.resultListMenu());
             actionNamed(*menu, "Practice the elimination")->trigger();
         }},
        {"sheet_menu",
         [](app::TForm1& f) {
             std::unique_ptr<QMenu> menu(f.sheetMenu());
             actionNamed(*menu, "Practice the elimination")->trigger();
         }},
    };
    enter(example);
    for (const auto& [name, open] : ways) {
        SCOPED_TRACE(name);
        // Each way starts from a hidden practice window; on the first pass the window has not yet
        // been shown.
        practice().close();
        // The main window is made active with focus on the sheet, so the focus check below shows
        // that practice moved the focus to its own line.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->StringGrid1->setFocus();
        open(*form);
        ASSERT_TRUE(isActive());
        EXPECT_EQ(practice().windowTitle(), "Practice the elimination");
        // Parented to the main window but not modal, so the main window stays usable beside it.
        EXPECT_EQ(practice().parentWidget(), form.get());
        EXPECT_FALSE(practice().isModal());
        EXPECT_EQ(QApplication::focusWidget(), &practice().operationLine());
        EXPECT_EQ(practice().operationLine().placeholderText(),
                  QString::fromUtf8("R2 → R2 − 3·R1; R1 ↔ R3; R1 → (1/2)·R1"));
    }
}

TEST_F(PracticeWindow, opens_from_the_steps_window) {
    enter(example);
    form->showSteps();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Steps));
    QPushButton* asked = nullptr;
    // Searches by text; if several buttons matched, the last one would be kept.
    for (QPushButton* button : form->Steps->findChildren<QPushButton*>()) {
        if (button->text() == "Practice the elimination") {
            asked = button;
        }
    }
    ASSERT_NE(asked, nullptr);
    QTest::mouseClick(asked, Qt::LeftButton);
    ASSERT_TRUE(isActive());
    // The Start entry alone: opening applies no operation.
    EXPECT_EQ(practice().recordEntries().size(), 1);
}

// The values exactly, a typed fraction at its own value, in aligned columns with the bar before
// b; the leading entries of the rows that form an echelon form from the top in brackets.
TEST_F(PracticeWindow, shows_the_sheet_exactly_with_the_leading_entries_marked) {
    // 1/3 stays an exact fraction and 0.25 shows as 1/4; both rows' leading entries form an
    // echelon form from the top, so both are bracketed.
    enter({{"1/3", "1", "1"}, {"0", "0.25", "-2"}});
    openPractice();
    EXPECT_EQ(practice().matrixText(), QString::fromUtf8(" [1/3]    1  │   1 \n"
                                                         "    0  [1/4] │  −2 "));
    EXPECT_EQ(practice().status(), "Row echelon form.");
    // The sheet is changed while practice is open; only startOver reads it again.
    enter(example);
    practice().startOver();
    // The first row's leading entry has no zeros below it yet: nothing is marked.
    EXPECT_EQ(practice().matrixText(), QString::fromUtf8("   2    1   −1  │    8 \n"
                                                         "  −3   −1    2  │  −11 \n"
                                                         "  −2    1    2  │   −3 "));
    EXPECT_EQ(practice().status(), "");
}

TEST_F(PracticeWindow, applies_each_operation_of_the_line_and_lists_it_with_the_matrix_after_it) {
    enter(example);
    openPractice();
    // Two operations on one line, the second with its arrow reversed, which is read as well.
    type("R2 -> R2 + 3/2 R1; R3 <- R3 + R1");
    const QStringList entries = practice().recordEntries();
    // Start plus one entry per operation.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_TRUE(entries[0].startsWith("Start\n"));
    EXPECT_EQ(entries[1], QString::fromUtf8("1. R2 → R2 + (3/2)·R1\n"
                                            "   2     1    −1  │   8 \n"
                                            "   0   1/2   1/2  │   1 \n"
                                            "  −2     1     2  │  −3 "));
    EXPECT_TRUE(entries[2].startsWith(QString::fromUtf8("2. R3 → R3 + R1\n")));
    // section(u'\n', 1) drops the entry's heading line, leaving the matrix after that operation.
    EXPECT_EQ(practice().matrixText(), entries[2].section(u'\n', 1));
    EXPECT_EQ(practice().operationLine().text(), "");
    EXPECT_EQ(practice().lineError(), "");
}

// A line that cannot be read, wholly or in its second operation, applies nothing, keeps its
// text for correcting and says why under it.
TEST_F(PracticeWindow, an_error_shows_under_the_line_and_changes_nothing) {
    // Each case gives a line and the full error; the prefix numbers the failing operation within
    // the line and quotes it.
    const std::pair<QString, QString> cases[] = {
        {"R4 -> R4 + R1", "Operation 1 (R4 -> R4 + R1): R4: the system has 3 equations."},
        {"banana", "Operation 1 (banana): Cannot read 'banana' in operation 1."},
        {"R1 <-> R2; R1 -> 0R1", "Operation 2 (R1 -> 0R1): A row cannot be scaled by 0."},
    };
    enter(example);
    openPractice();
    // One operation is applied first, so "changes nothing" is measured against a state that is not
    // the start.
    type("R1 <-> R3");
    const QString matrix = practice().matrixText();
    const QStringList entries = practice().recordEntries();
    for (const auto& [line, error] : cases) {
        SCOPED_TRACE(line.toStdString());
        // The line is cleared before each case, because a failed line keeps its text and type
        // would append to it.
        practice().operationLine().clear();
        type(line);
        EXPECT_EQ(practice().lineError(), error);
        EXPECT_EQ(practice().matrixText(), matrix);
        EXPECT_EQ(practice().recordEntries(), entries);
        EXPECT_EQ(practice().operationLine().text(), line);
    }
    practice().operationLine().clear();
    type("R1 <-> R2");
    EXPECT_EQ(practice().lineError(), "") << "the next operation applied clears the error";
}

TEST_F(PracticeWindow, undo_and_redo_keys_and_buttons_step_through_the_practice) {
    enter(example);
    openPractice();
    // Three operations give four entries with Start, so all.mid(0, 3) is the record with the last
    // one undone.
    typeAll(toEchelon);
    const QStringList all = practice().recordEntries();
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(practice().recordEntries(), all.mid(0, 3));
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(practice().recordEntries(), all.mid(0, 2));
    // Ctrl+Shift+Z and Ctrl+Y both redo.
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_EQ(practice().recordEntries(), all.mid(0, 3));
    press(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(practice().recordEntries(), all);
    // At the end of the history Redo is disabled.
    EXPECT_FALSE(button("Redo").isEnabled());
    button("Undo").click();
    EXPECT_EQ(practice().recordEntries(), all.mid(0, 3));
    button("Redo").click();
    EXPECT_EQ(practice().recordEntries(), all);
    // With text on the line, the keys undo its typing, not the practice.
    QTest::keyClicks(&practice().operationLine(), "R1");
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(practice().operationLine().text(), "");
    EXPECT_EQ(practice().recordEntries(), all);
}

TEST_F(PracticeWindow, a_click_on_an_operation_goes_back_to_it_as_a_step_of_its_own) {
    enter(example);
    openPractice();
    typeAll(toEchelon);
    const QStringList all = practice().recordEntries();
    // Entry 1 is the matrix after the first operation; going back to it keeps the first two
    // entries.
    clickEntry(1);
    EXPECT_EQ(practice().recordEntries(), all.mid(0, 2));
    EXPECT_EQ(practice().matrixText(), all[1].section(u'\n', 1));
    // Going back is itself an undo step, so Ctrl+Z restores all four entries.
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(practice().recordEntries(), all) << "undoing the going back";
    clickEntry(0);
    EXPECT_EQ(practice().recordEntries(), all.mid(0, 1));
    // The click gave focus to the list, so it is moved back before typing.
    practice().operationLine().setFocus();
    type("R1 <-> R2");
    const QStringList after = practice().recordEntries();
    ASSERT_EQ(after.size(), 2);
    EXPECT_TRUE(after[1].startsWith(QString::fromUtf8("1. R1 ↔ R2\n")));
    // A new operation after going back drops the later ones from the history, leaving nothing to
    // redo.
    EXPECT_FALSE(button("Redo").isEnabled()) << "the later operations are gone";
}

TEST_F(PracticeWindow, the_status_line_says_when_the_matrix_is_echelon_and_reduced) {
    enter(example);
    openPractice();
    typeAll(toEchelon);
    EXPECT_EQ(practice().status(), "Row echelon form.");
    // Nine operations in all, matching the steps' nine, so the status gives the solution and both
    // counts.
    typeAll(echelonToReduced);
    EXPECT_EQ(practice().status(),
              QString::fromUtf8("Reduced row echelon form: x1 = 2, x2 = 3, x3 = \u22121. You took "
                                "9 operations; the steps take 9."));
    EXPECT_EQ(practice().matrixText(), QString::fromUtf8(" [1]  0   0  │   2 \n"
                                                         "  0  [1]  0  │   3 \n"
                                                         "  0   0  [1] │  −1 "));
    // Undoing the last scaling leaves the matrix echelon but no longer reduced.
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(practice().status(), "Row echelon form.");
}

// The hint is the Steps window's next operation with its reason; applying hints one after another
// reaches the reduced form, where there is none left to give.
TEST_F(PracticeWindow, hints_lead_to_the_reduced_form) {
    enter(example);
    openPractice();
    // The first hint scales R1 rather than follow toEchelon, because it comes from the Steps
    // window's own path.
    button("Hint").click();
    EXPECT_EQ(practice().hint(),
              QString::fromUtf8("Hint: R1 \u2192 (1/2)\u00b7R1. Make the pivot 1: multiply R1 by "
                                "1/2."));
    EXPECT_EQ(practice().recordEntries().size(), 1) << "a hint only shows";
    int applied = 0;
    // The loop stops at 20 clicks, so hints that never reached the reduced form would fail the
    // count instead of hanging.
    while (!practice().status().startsWith("Reduced") && applied < 20) {
        button("Apply hint").click();
        ++applied;
    }
    EXPECT_EQ(applied, 9) << "the steps' nine operations";
    EXPECT_EQ(practice().status(),
              QString::fromUtf8("Reduced row echelon form: x1 = 2, x2 = 3, x3 = \u22121. You took "
                                "9 operations; the steps take 9."));
    button("Hint").click();
    EXPECT_EQ(practice().hint(), "No hint: the matrix is in reduced row echelon form.");
}

TEST_F(PracticeWindow, start_over_reads_the_changed_sheet_and_the_notice_goes) {
    enter(example);
    openPractice();
    type("R1 <-> R2");
    EXPECT_EQ(practice().notice(), "");
    // Editing the sheet while practising raises the notice but leaves the practice as it was.
    form->StringGrid1->setCell(0, 1, "5");
    EXPECT_EQ(practice().notice(), "The sheet has changed: Start over reads it again.");
    EXPECT_EQ(practice().recordEntries().size(), 2) << "the practice goes on meanwhile";
    // Start over reads the changed sheet into a new history, with Start alone and nothing to undo.
    button("Start over").click();
    EXPECT_EQ(practice().notice(), "");
    ASSERT_EQ(practice().recordEntries().size(), 1);
    EXPECT_TRUE(practice().matrixText().startsWith("   5 "));
    EXPECT_FALSE(button("Undo").isEnabled());
}

// The same reason as Solve's box gives, in the window, with the cell named; no box, and the
// main window as it was.
TEST_F(PracticeWindow, a_bad_cell_is_named_in_the_window_and_changes_nothing) {
    enter(example);
    // Column 1 of sheet row 2 is x2 of equation 2, as the notice names it.
    form->StringGrid1->setCell(1, 2, "abc");
    const MainWindowState before = stateOf(*form);
    openPractice();
    // No box on opening: the reason goes into the window's notice, with no history and an empty
    // matrix.
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(practice().history(), nullptr);
    EXPECT_EQ(practice().matrixText(), "");
    EXPECT_EQ(stateOf(*form), before);
    const QString notice = practice().notice();
    // Button3 is Solve here; its box gives the reason that the notice must end with.
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(notice, "The sheet cannot be read at column x2 of equation 2: " + boxes[0].text);
    // Corrected, the next start reads it.
    form->StringGrid1->setCell(1, 2, "-1");
    button("Start over").click();
    EXPECT_EQ(practice().notice(), "");
    EXPECT_NE(practice().history(), nullptr);
}

TEST_F(PracticeWindow, working_in_it_changes_nothing_in_the_main_window) {
    enter(example);
    // Solving first gives the main window an undo step and a model, so the comparison covers
    // values that are not at their defaults.
    QTest::mouseClick(form->Button3, Qt::LeftButton); // a Solve to undo, and a model
    enter(example);
    const MainWindowState before = stateOf(*form);
    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(isActive());
    typeAll(toEchelon);
    // A line that cannot be read, left on the line and then cleared, also belongs to the work that
    // must not touch the main window.
    type("banana");
    practice().operationLine().clear();
    press(Qt::CTRL | Qt::Key_Z);
    clickEntry(1);
    button("Start over").click();
    practice().close();
    EXPECT_EQ(stateOf(*form), before);
    EXPECT_TRUE(boxes.empty());
}

// The student's second row after R2 → R2 + (3/2)·R1, whose right value is 0 1/2 1/2 | 1.
struct CheckCase {
    // Names the case for SCOPED_TRACE.
    const char* name;
    // The texts typed into the check grid's second row, x1 to b.
    QStringList row;
    // The panel's verdict expected after Check.
    QString verdict;
    // Columns expected in bold, with the tooltip that gives the right value; a column not listed
    // must be neither.
    std::vector<std::pair<int, QString>> wrong; // column, its tooltip
};

TEST_F(PracticeWindow, check_my_matrix_marks_the_wrong_entries_and_applies_only_on_confirm) {
    const CheckCase cases[] = {
        {"right", {"0", "1/2", "0.5", "1"}, "Every entry is right.", {}},
        {"wrong_b",
         {"0", "1/2", "1/2", "2"},
         "Wrong (in bold, the right value on hover): R2, b.",
         {{3, "Should be 1"}}},
        {"unreadable_and_wrong",
         {"abc", "-1/2", "1/2", "1"},
         "Wrong (in bold, the right value on hover): R2, x1; R2, x2.",
         {{0, "Should be 0"}, {1, "Should be 1/2"}}},
    };
    enter(example);
    openPractice();
    for (const CheckCase& one : cases) {
        SCOPED_TRACE(one.name);
        // Set rather than typed, so no Enter applies it; the line holds one operation for the
        // check.
        practice().operationLine().setText("R2 -> R2 + 3/2 R1");
        button("Check my matrix").click();
        // The open check panel, or nullptr when none is open.
        app::MatrixCheckPanel* check = practice().openCheck();
        ASSERT_NE(check, nullptr);
        QTableWidget& grid = check->grid();
        ASSERT_EQ(grid.rowCount(), 3);
        // -11 is the example's second b, before the operation.
        EXPECT_EQ(grid.item(1, 3)->text(), "-11") << "it starts from the matrix before";
        for (int c = 0; c < 4; ++c) {
            // Only the second row is overwritten; the other rows keep the matrix before.
            grid.item(1, c)->setText(one.row[c]);
        }
        check->findChild<QPushButton*>()->click(); // "Check", the first of its buttons
        EXPECT_EQ(check->verdict(), one.verdict);
        for (int c = 0; c < 4; ++c) {
            // Finds the case's entry for column c by the pair's first member.
            const auto wrong = std::ranges::find(one.wrong, c, &std::pair<int, QString>::first);
            EXPECT_EQ(grid.item(1, c)->font().bold(), wrong != one.wrong.end()) << c;
            EXPECT_EQ(grid.item(1, c)->toolTip(),
                      wrong != one.wrong.end() ? wrong->second : QString());
        }
        // The panel reopens on each case without applying anything.
        EXPECT_EQ(practice().recordEntries().size(), 1) << "nothing applied before confirming";
    }
    // Confirmed, the operation is applied as Enter would apply it.
    QPushButton* confirm = nullptr;
    // Picks the confirm button by text, keeping the last match.
    for (QPushButton* one : practice().openCheck()->findChildren<QPushButton*>()) {
        confirm = one->text() == "Apply the operation" ? one : confirm;
    }
    ASSERT_NE(confirm, nullptr);
    confirm->click();
    // Confirming closes the panel, applies the one operation and clears the line.
    EXPECT_EQ(practice().openCheck(), nullptr);
    ASSERT_EQ(practice().recordEntries().size(), 2);
    EXPECT_TRUE(
        practice().recordEntries()[1].startsWith(QString::fromUtf8("1. R2 → R2 + (3/2)·R1")));
    EXPECT_EQ(practice().operationLine().text(), "");
}

TEST_F(PracticeWindow, check_my_matrix_takes_one_readable_operation) {
    enter(example);
    openPractice();
    // Several operations and an empty line get the same message; an operation that cannot be read
    // gets the reader's own error.
    const std::pair<QString, QString> cases[] = {
        {"R1 <-> R2; R2 <-> R3", "Check my matrix takes one operation on the line."},
        {"", "Check my matrix takes one operation on the line."},
        {"R1 -> 0R1", "Operation 1 (R1 -> 0R1): A row cannot be scaled by 0."},
    };
    for (const auto& [line, error] : cases) {
        SCOPED_TRACE(line.toStdString());
        practice().operationLine().setText(line);
        button("Check my matrix").click();
        EXPECT_EQ(practice().openCheck(), nullptr);
        EXPECT_EQ(practice().lineError(), error);
    }
}

// A count still being typed is not applied by the practice: it reads the sheet as shown.
TEST_F(PracticeWindow, reads_the_sheet_shown_without_a_count_being_typed) {
    enter(example);
    // Typing 4 into pocR without committing it; the practice must still see the sheet's 3
    // equations.
    form->pocR->setFocus();
    form->pocR->selectAll();
    QTest::keyClicks(form->pocR, "4");
    // The state is taken with the uncommitted text in place, so it too must survive opening
    // practice.
    const MainWindowState before = stateOf(*form);
    // Ctrl+R is pressed while pocR has focus, so the shortcut reaches the form from the count box.
    QTest::keyClick(form->pocR, Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(isActive());
    ASSERT_NE(practice().history(), nullptr);
    EXPECT_EQ(practice().history()->record().equations, 3);
    EXPECT_EQ(stateOf(*form), before);
}

TEST_F(PracticeWindow, closes_with_the_main_window) {
    enter(example);
    openPractice();
    // Closing the main window hides its practice window too.
    form->close();
    EXPECT_FALSE(practice().isVisible());
}

} // namespace

// Copy, Copy as LaTeX and Save as… write the record shown, to the operation shown: after an
// undo, the operation undone is in none of them.
TEST_F(PracticeWindow, copies_and_saves_the_record_shown_in_each_form) {
    using engine::steps::StepsForm;
    using engine::steps::ValueStyle;
    enter(example);
    openPractice();
    typeAll(toEchelon);
    // The third operation is undone, so the record shown holds only toEchelon's first two.
    press(Qt::CTRL | Qt::Key_Z);
    const QStringList shown = toEchelon.mid(0, 2);
    const engine::steps::StepsDocument expected = exampleDocument(shown, ValueStyle::fractions);

    // Copy puts both a text and an HTML form on the clipboard, each as the writers make it.
    button("Copy").click();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), utf8(writeSteps(expected, StepsForm::text)));
    EXPECT_EQ(data->html(), utf8(writeSteps(expected, StepsForm::html)));
    EXPECT_TRUE(data->text().contains(QString::fromUtf8("R3 \u2192 R3 + R1")));
    // The undone operation, R3 = R3 - 4R2, is absent.
    EXPECT_FALSE(data->text().contains(QString::fromUtf8("4\u00b7R2"))) << "the undone one";
    button("Copy as LaTeX").click();
    // Copy as LaTeX copies the body alone, without the document preamble.
    EXPECT_EQ(QApplication::clipboard()->text(), utf8(engine::steps::writeLatexBody(expected)));
    EXPECT_FALSE(QApplication::clipboard()->text().contains("\\documentclass"));

    const QTemporaryDir folder;
    for (const StepsForm form : {StepsForm::text, StepsForm::latex, StepsForm::html}) {
        // A file name per form, numbered by the form's integer value.
        const QString path = folder.filePath(QStringLiteral("record%1").arg(int(form)));
        // The save question is replaced by a lambda returning the path and form, so no dialog
        // opens.
        practice().setSaveQuestion([&] { return std::pair(path, form); });
        button(QString::fromUtf8("Save as\u2026")).click();
        EXPECT_EQ(fileBytes(path), writeSteps(expected, form)) << int(form);
    }
    EXPECT_TRUE(boxes.empty());

    // The decimals radio button switches the value style for Copy.
    practice().findChild<QRadioButton*>("decimals")->setChecked(true);
    button("Copy").click();
    const std::string decimals =
        writeSteps(exampleDocument(shown, ValueStyle::decimals), StepsForm::text);
    // The two styles give different text, so the next equality does show the switch.
    EXPECT_NE(decimals, writeSteps(expected, StepsForm::text));
    EXPECT_EQ(QApplication::clipboard()->mimeData()->text(), utf8(decimals));
}

// The save dialog's answer names the form as in the Steps window: by the name's extension, and
// by the chosen filter for a name without one; a failure shows its reason.
TEST_F(PracticeWindow, save_as_writes_the_form_the_name_or_filter_gives) {
    using engine::steps::StepsForm;
    // The name typed, the filter chosen, the file expected to be written, and its form.
    const struct {
        const char* name;
        const char* filter;
        const char* written;
        StepsForm form;
    } cases[] = {
        {"record.TEX", "Plain text (*.txt)", "record.TEX", StepsForm::latex},
        {"record.htm", "LaTeX document (*.tex)", "record.htm", StepsForm::html},
        {"record", "HTML page (*.html *.htm)", "record.html", StepsForm::html},
        {"record", "Plain text (*.txt)", "record.txt", StepsForm::text},
    };
    enter(example);
    openPractice();
    type(toEchelon.front());
    const engine::steps::StepsDocument expected =
        exampleDocument({toEchelon.front()}, engine::steps::ValueStyle::fractions);
    const QTemporaryDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The runner stands in for the dialog and returns the case's name and filter.
        practice().saveDialog().setRunner([&](QWidget*, const QString&, const QStringList&) {
            return app::SaveDialogAnswer{folder.filePath(c.name), QString::fromUtf8(c.filter)};
        });
        practice().saveAs();
        EXPECT_EQ(fileBytes(folder.filePath(c.written)), writeSteps(expected, c.form));
        // Removed so the folder holds no earlier case's file.
        QFile::remove(folder.filePath(c.written));
    }
    const QString blocked = folder.filePath("blocked.txt");
    // A directory named blocked.txt, so writing a file at that path fails.
    ASSERT_TRUE(QDir().mkdir(blocked));
    practice().setSaveQuestion([&] { return std::pair(blocked, StepsForm::text); });
    // Through a click, so the failure reaches the error box as a user's click would.
    QTest::mouseClick(&button(QString::fromUtf8("Save as\u2026")), Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1U);
    // The message names the path, then gives the reason after ": ".
    EXPECT_TRUE(boxes[0].text.startsWith("The steps could not be saved to " + blocked + ": "));
}

// Once reduced, the status line sets the student's operations against the steps' own, on the
// path of the Steps window's remembered method and pivot rule.
TEST_F(PracticeWindow, the_reduced_status_counts_the_operations_against_the_steps) {
    const QString solution =
        QString::fromUtf8("Reduced row echelon form: x1 = 2, x2 = 3, x3 = \u22121. ");
    enter(example);
    openPractice();
    typeAll(toEchelon);
    EXPECT_EQ(practice().status(), "Row echelon form.") << "no count before the reduced form";
    typeAll(echelonToReduced);
    EXPECT_EQ(practice().status(), solution + "You took 9 operations; the steps take 9.");
    // Two swaps that cancel: the matrix stays reduced while the count rises to 11.
    typeAll({"R1 <-> R2", "R1 <-> R2"});
    EXPECT_EQ(practice().status(), solution + "You took 11 operations; the steps take 9.");

    app::RememberedChoices gaussian = app::rememberedChoices();
    // Switching the remembered method to Gaussian changes the path that the status counts against.
    gaussian.path.method = engine::steps::Method::gaussian;
    app::rememberChoices(gaussian);
    // Undoing one swap leaves R1 and R2 exchanged, not reduced, so the status is empty.
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(practice().status(), "") << "R1 and R2 swapped";
    // The second undo restores the reduced form; now the steps take 3 operations to the echelon
    // form, then back substitution.
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(practice().status(), solution + "You took 9 operations; the steps take 3 to the "
                                              "row echelon form, then substitute back.");
}

TEST_F(PracticeWindow, the_count_says_one_operation_in_the_singular) {
    // Already echelon; the single scaling of R1 by 1/2 reduces it, so "operation" is singular.
    enter({{"2", "0", "4"}, {"0", "1", "3"}});
    openPractice();
    type("R1 -> (1/2)R1");
    EXPECT_EQ(practice().status(), "Reduced row echelon form: x1 = 2, x2 = 3. You took 1 "
                                   "operation; the steps take 1.");
}
