// The Steps window in the real main window. What it shows is compared with the forms that the
// engine writes for the same system, so these tests say that the window shows the right record
// in the chosen values, whatever the forms' wording.

#include "app/steps/steps_file.h"
#include "app/steps/steps_window.h"
#include "app/undo/window_history.h"
#include "app/vcl/tbutton.h"
#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/window/tform1.h"
#include "engine/steps/steps_forms.h"
#include "engine/steps/worked_elimination.h"
#include "support/decimal_separator_guard.h"
#include "support/example_system.h"
#include "support/systems.h"
#include "window/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using engine::steps::StepsChoices;
using engine::steps::ValueStyle;
using engine::steps::WorkedElimination;

// Shared by several tests both as the cells typed into the sheet and as the input of workedOf, so
// the window and the engine's reference always start from the same texts.
const std::vector<std::vector<std::string>> example = test_support::exampleTexts();
// 2x + 4y = 1, x - y = 0.5: values that are fractions, not integers.
const std::vector<std::vector<std::string>> halves = {{"2", "4", "1"}, {"1", "-1", "0.5"}};

// Builds the engine's model straight from the cell texts, apart from any Solve in the window, and
// works the elimination by the default path; the result is the reference that the window's text
// and files are compared with.
WorkedElimination workedOf(const std::vector<std::vector<std::string>>& rows) {
    return engine::steps::workElimination(engine::testing::builtModel(rows));
}

// Converts with the explicit byte length of the UTF-8 string, so non-ASCII characters in the
// engine's forms compare equal to what the window shows.
QString text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Fixture over WindowTest: the tests also read its boxes, the error boxes a command raised, and
// its form, the real main window.
class StepsWindow : public WindowTest {
protected:
    // The Steps window exists before it is ever opened: tests find its widgets and read its
    // counters while it is still closed.
    app::StepsWindow& steps() const { return *form->Steps; }

    // Sizes the sheet to rows.size() equations and one unknown fewer than the cells of the first
    // row, the last cell being the right-hand side, then writes cell c of row r to column c of
    // sheet row r + 1, above which the sheet has its header row. Example: halves has 2 rows of 3
    // cells, so upravMriezku(2, 2). rows must not be empty, since rows.front() is read, and every
    // row should have the first row's length.
    void enter(const std::vector<std::vector<std::string>>& rows) {
        form->upravMriezku(static_cast<std::uint8_t>(rows.size()),
                           static_cast<std::uint8_t>(rows.front().size() - 1));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                // setCell takes the column first and the row second, the reverse of the loop's
                // order.
                form->StringGrid1->setCell(static_cast<std::uint8_t>(c),
                                           static_cast<std::uint8_t>(r + 1),
                                           QString::fromStdString(rows[r][c]));
            }
        }
    }
    // The window follows a Solve once the event loop is free.
    void solve() {
        // Button3 is the Solve button; the menus test also checks that its tooltip names Ctrl+T.
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QApplication::processEvents();
    }
    void openSteps() {
        // The wait that follows makes later checks see the window mapped on screen, not merely
        // asked to show.
        form->showSteps();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&steps()));
    }
    // Back to the main window, as a user who clicks it.
    void activateMain() {
        // Makes the main window active again, so the focus a test then sets, or the key it then
        // sends, lands in the main window and not in the Steps window that openSteps left active.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

// Compares the whole text, ampersand and tab-separated key included, so an entry such as
// "&Copy\tCtrl+C" must be asked for in that form. The first match is returned; nullptr when no
// entry matches, and the callers that trigger the result at once need the entry to exist.
QAction* actionNamed(QMenu& menu, const QString& name) {
    for (QAction* action : menu.actions()) {
        if (action->text() == name) {
            return action;
        }
    }
    return nullptr;
}

// Each of the three ways must open the window from a closed state with the sheet focused, and
// every time the window has the same title, the main window as parent and no modality.
TEST_F(StepsWindow, opens_from_its_key_and_both_menus) {
    // Each entry pairs a trace name with a function that opens the window from the main window.
    const std::vector<std::pair<const char*, std::function<void(app::TForm1&)>>> ways = {
        {"ctrl_t", [](app::TForm1& f) { QTest::keyClick(&f, Qt::Key_T, Qt::ControlModifier); }},
        {"result_list_menu",
         [](app::TForm1& f) {
             // The test owns the returned menu, and the unique_ptr deletes it when the lambda
             // ends.
             std::unique_ptr<QMenu> menu(f.resultListMenu());
             actionNamed(*menu, "Show the steps")->trigger();
         }},
        {"sheet_menu",
         [](app::TForm1& f) {
             std::unique_ptr<QMenu> menu(f.sheetMenu());
             actionNamed(*menu, "Show the steps")->trigger();
         }},
    };
    for (const auto& [name, open] : ways) {
        SCOPED_TRACE(name);
        // Closing first makes each way open the window itself rather than find it still shown by
        // the way before.
        steps().close();
        activateMain();
        // The sheet takes the focus, so Ctrl+T arrives where a user would press it.
        form->StringGrid1->setFocus();
        open(*form);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&steps()));
        EXPECT_EQ(steps().windowTitle(), "Steps of the elimination");
        EXPECT_EQ(steps().parentWidget(), form.get());
        // Not modal: the main window stays usable while the steps are shown, which the notice and
        // Solve tests need.
        EXPECT_FALSE(steps().isModal());
    }
}

// The sheet menu must hold exactly these entries in this order with their keys; the result list's
// menu keeps the edit box's own entries and ends with the two added ones.
TEST_F(StepsWindow, menus_name_their_entries_and_keys) {
    const std::unique_ptr<QMenu> sheet(form->sheetMenu());
    QStringList entries;
    for (QAction* action : sheet->actions()) {
        if (!action->isSeparator()) {
            // Each entry becomes its text and its key in portable form, as "Copy Ctrl+C"; an entry
            // without a key would end in a single space.
            entries << action->text() + " " + action->shortcut().toString();
        }
    }
    EXPECT_EQ(entries, QStringList({"Copy Ctrl+C", "Cut Ctrl+X", "Paste Ctrl+V",
                                    "Paste as a system Ctrl+Shift+V", "Delete Del",
                                    "Show the steps Ctrl+T", "Practice the elimination Ctrl+R"}));
    const std::unique_ptr<QMenu> results(form->resultListMenu());
    EXPECT_NE(actionNamed(*results, "&Copy\tCtrl+C"), nullptr) << "the box's own entries stay";
    const QList<QAction*> own = results->actions();
    // At least two entries must exist before the last two are indexed.
    ASSERT_GE(own.size(), 2);
    // The added entries are the last two: the steps, then the practice, each with its key.
    EXPECT_EQ(own[own.size() - 2]->text(), "Show the steps");
    EXPECT_EQ(own[own.size() - 2]->shortcut(), QKeySequence("Ctrl+T"));
    EXPECT_EQ(own.back()->text(), "Practice the elimination");
    EXPECT_EQ(own.back()->shortcut(), QKeySequence("Ctrl+R"));
    EXPECT_TRUE(form->Button3->toolTip().contains("Ctrl+T"));
}

TEST_F(StepsWindow, the_sheet_menu_runs_the_range_commands) {
    enter(example);
    // Model index (0, 0) is sheet cell column 0, row 1: the model leaves out the header row. So
    // Copy gives the example's first cell, "2", and Delete empties cell(0, 1).
    form->StringGrid1->setCurrentIndex(form->StringGrid1->model()->index(0, 0));
    const std::unique_ptr<QMenu> menu(form->sheetMenu());
    actionNamed(*menu, "Copy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "2");
    actionNamed(*menu, "Delete")->trigger();
    EXPECT_EQ(form->StringGrid1->cell(0, 1), "");
    // Paste reads the clipboard that Copy filled, so the value comes back although Delete emptied
    // the cell in between.
    actionNamed(*menu, "Paste")->trigger();
    EXPECT_EQ(form->StringGrid1->cell(0, 1), "2");
}

// One case of the display test: the system to type and the two choices set in the window before
// its Solve, the value style and single operations.
struct Shown {
    const char* name;
    std::vector<std::vector<std::string>> system;
    bool decimals;
    bool single;
};

// For each case the window's text must equal the engine's text form of the same system under the
// same choices, with no notice standing.
TEST_F(StepsWindow, shows_the_last_solve_in_the_chosen_values) {
    const std::vector<Shown> cases = {
        {"example_fractions", example, false, false},
        {"example_decimals", example, true, false},
        {"example_single_operations", example, false, true},
        {"halves_fractions", halves, false, false},
        {"halves_decimals", halves, true, false},
    };
    // Opened once for all cases, so each case also checks that a new Solve replaces the steps of
    // the one before.
    openSteps();
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.name);
        // Controls are found by object name; both radio buttons and the check box are set before
        // the Solve, so the choices are already in place when its steps are worked.
        steps().findChild<QRadioButton*>(c.decimals ? "decimals" : "fractions")->setChecked(true);
        steps().findChild<QCheckBox*>("singleOperations")->setChecked(c.single);
        enter(c.system);
        solve();
        // Only the value style and the single-operations flag are given; the other choices keep
        // their defaults, which the untouched controls of the window must match.
        const StepsChoices choices{c.decimals ? ValueStyle::decimals : ValueStyle::fractions,
                                   c.single};
        EXPECT_EQ(steps().shownSteps(), text(stepsText(workedOf(c.system), choices)));
        EXPECT_EQ(steps().notice(), "");
    }
}

// The course's way chosen in the window reaches the steps shown: the method and the pivot rule
// the path worked, the notation and the reasons the document written.
TEST_F(StepsWindow, shows_the_steps_by_the_chosen_way) {
    using engine::steps::Method;
    using engine::steps::Notation;
    using engine::steps::PivotRule;
    // One way: the combo indexes and explain switch set in the window, and the engine path and
    // choices those settings must stand for.
    struct Way {
        const char* name;
        int method;
        int pivot;
        int notation;
        bool explain;
        engine::steps::Path path;
        StepsChoices choices;
    };
    // Index 0 of each combo is the default: "equals" keeps method and pivot at 0 and expects the
    // default Path {}, while "pivot_one_target_last_explained" pairs method 0 with
    // Method::gaussJordan. Pivot index 0 is PivotRule::firstNonZero, as "gaussian" shows.
    const Way ways[] = {
        {"gaussian", 1, 0, 0, false, {Method::gaussian, PivotRule::firstNonZero}, {}},
        {"forward_backward_largest",
         2,
         1,
         0,
         false,
         {Method::forwardBackward, PivotRule::largest},
         {}},
        {"pivot_one_target_last_explained",
         0,
         2,
         1,
         true,
         {Method::gaussJordan, PivotRule::one},
         {ValueStyle::fractions, false, Notation::targetLast, true}},
        {"equals", 0, 0, 2, false, {}, {ValueStyle::fractions, false, Notation::equals, false}},
    };
    // Three equations in three unknowns on which every way must give text that differs from the
    // default steps, as the last check of the loop demands.
    const std::vector<std::vector<std::string>> oneBelow = {
        {"2", "1", "1", "3"}, {"1", "1", "1", "2"}, {"1", "2", "3", "4"}};
    openSteps();
    enter(oneBelow);
    solve();
    // The steps under the default way, taken before any combo changes: the baseline every way must
    // differ from.
    const QString plain = steps().shownSteps();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // The controls are not reset between ways; each way sets all four, so nothing carries over
        // from the way before.
        steps().findChild<QComboBox*>("method")->setCurrentIndex(way.method);
        steps().findChild<QComboBox*>("pivot")->setCurrentIndex(way.pivot);
        steps().findChild<QComboBox*>("notation")->setCurrentIndex(way.notation);
        steps().findChild<QCheckBox*>("explain")->setChecked(way.explain);
        const engine::steps::WorkedElimination worked =
            engine::steps::workElimination(engine::testing::builtModel(oneBelow), way.path);
        EXPECT_EQ(steps().shownSteps(), text(stepsText(worked, way.choices)));
        EXPECT_NE(steps().shownSteps(), plain);
    }
}

// The inverse of A is offered for a square A only; the switch says why it is off.
TEST_F(StepsWindow, offers_the_inverse_of_a_square_matrix) {
    // Found before the window is opened: the switch exists while the window is hidden.
    auto* inverse = steps().findChild<QCheckBox*>("inverse");
    ASSERT_NE(inverse, nullptr);
    openSteps();
    EXPECT_FALSE(inverse->isEnabled()) << "nothing solved yet";
    enter(example);
    solve();
    ASSERT_TRUE(inverse->isEnabled());
    inverse->setChecked(true);
    // All choices default except the inverse.
    StepsChoices choices;
    choices.inverse = true;
    EXPECT_EQ(steps().shownSteps(), text(stepsText(workedOf(example), choices)));
    // The shown text also holds the identity that marks the inverse part, not just the plain
    // steps.
    EXPECT_TRUE(steps().shownSteps().contains(QString::fromUtf8("A\u00b7A\u207b\u00b9 = I")));
    // Two equations with three unknowns each, four cells per row, so A is 2 by 3 and not square.
    const std::vector<std::vector<std::string>> wide = {{"1", "2", "3", "4"}, {"2", "1", "0", "1"}};
    enter(wide);
    solve();
    EXPECT_FALSE(inverse->isEnabled());
    // The tooltip takes its size from the system: 2 equations by 3 unknowns.
    EXPECT_EQ(inverse->toolTip(),
              QString::fromUtf8("A is 2 \u00d7 3, not square: it has no inverse."));
    // The switch was checked earlier and is never unchecked; once it is disabled the text equals
    // the engine's text under default choices, so a checked but disabled switch adds no inverse.
    EXPECT_EQ(steps().shownSteps(), text(stepsText(workedOf(wide), {})))
        << "a switch that is off asks for nothing";
}

// workings() counts the eliminations the window has worked: none for a Solve while it is closed,
// one when it opens on the last Solve, one for each Solve while it is open, and none for a change
// in the way values are written.
TEST_F(StepsWindow, works_the_steps_only_while_it_is_open) {
    enter(example);
    solve();
    EXPECT_EQ(steps().workings(), 0) << "a Solve with the window closed works no steps";
    openSteps();
    // Opening works the Solve made while the window was closed, so the window keeps that system
    // while closed.
    EXPECT_EQ(steps().workings(), 1);
    EXPECT_EQ(steps().shownSteps(), text(stepsText(workedOf(example))));
    enter(halves);
    solve();
    EXPECT_EQ(steps().workings(), 2);
    EXPECT_EQ(steps().shownSteps(), text(stepsText(workedOf(halves))));
    steps().findChild<QRadioButton*>("decimals")->setChecked(true);
    EXPECT_EQ(steps().workings(), 2) << "another way of writing the values works nothing again";
    steps().close();
    // A Solve after closing again leaves the count at 2.
    solve();
    EXPECT_EQ(steps().workings(), 2);
}

// A bad cell gives one error box and a notice naming the cell; the old steps are dropped, and once
// the box is gone the sheet is current at that cell and holds the focus.
TEST_F(StepsWindow, a_bad_cell_is_named_and_keeps_the_focus) {
    enter(example);
    openSteps();
    solve();
    // The main window is made active as a user would, so the final focus checks cannot pass merely
    // because the Steps window took the focus.
    activateMain();
    // Column 1 is the second unknown and row 2 the second equation, which is how the notice names
    // it: column x2 of equation 2.
    form->StringGrid1->setCell(1, 2, "abc");
    solve();
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(steps().notice(), "Solve stopped at column x2 of equation 2: "
                                "'abc' is not a valid floating point value.");
    EXPECT_EQ(steps().shownSteps(), "") << "no older steps stand under it";
    // Once the error box has closed, the sheet points at the cell.
    const QModelIndex bad = form->StringGrid1->model()->index(1, 1);
    // Waits rather than checks at once, because the sheet moves to the cell only after the error
    // box has closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->StringGrid1->currentIndex() == bad; }));
    EXPECT_EQ(QApplication::activeWindow(), form.get());
    EXPECT_EQ(QApplication::focusWidget(), form->StringGrid1);
}

// The notice compares the sheet with what the last Solve left in it: a different value raises it,
// the Solve's own value clears it, an undo back to the typed system raises it again, and a new
// Solve clears it.
TEST_F(StepsWindow, says_when_the_sheet_has_changed_since_its_solve) {
    const QString changed = "The sheet has changed since the Solve that these steps show.";
    enter(example);
    openSteps();
    solve();
    EXPECT_EQ(steps().notice(), "");
    form->StringGrid1->setCell(0, 1, "5");
    // setCell changes the sheet outside the undo history, and the notice still follows it.
    EXPECT_EQ(steps().notice(), changed);
    form->StringGrid1->setCell(0, 1, "1"); // what the Solve left there
    EXPECT_EQ(steps().notice(), "");
    // setCell makes no undo step, so the step undone here is the Solve's write-back.
    form->history().undo(); // the typed system is back in the sheet
    EXPECT_EQ(steps().notice(), changed);
    solve();
    EXPECT_EQ(steps().notice(), "");
}

// What the Steps window captures of a Solve: the model as built, before the elimination reduces
// it in place, also when the elimination then fails. It keeps the system while it is closed.
class SolveCapture : public StepsWindow {};

// 2x + y = 8 and x - y = 1, whose solution is x = 3, y = 2.
const std::vector<std::vector<std::string>> regular = {{"2", "1", "8"}, {"1", "-1", "1"}};
// The same system as doubles, as the build gives it before the elimination.
const engine::poleR2 regularAsBuilt = {{2, 1, 8}, {1, -1, 1}};

// The window is never opened here: the Solve still hands it the model as built, while
// engine::model holds the reduced matrix and the result list the answer.
TEST_F(SolveCapture, sees_the_model_after_the_build_and_before_the_elimination) {
    enter(regular);
    solve();
    const engine::EquationModel* seen = steps().builtSystem();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->matrix, regularAsBuilt);
    // engine::model is reduced in place: the identity with the solution 3, 2 as its last column.
    EXPECT_EQ(engine::model.matrix, (engine::poleR2{{1, 0, 3}, {0, 1, 2}}))
        << "the model was eliminated after";
    EXPECT_EQ(form->Memo1->lines(), QStringList({"Solution", "x[1]=3", "x[2]=2"}))
        << "and presented";
}

// The copy the window keeps holds the typed fractions, which the elimination then drops from the
// program's model as it writes the reduced matrix back; the steps start from 1/3 itself.
TEST_F(SolveCapture, keeps_the_typed_fractions_of_the_model_as_built) {
    // 1/3 is typed as a fraction; the other cells are plain numbers.
    const std::vector<std::vector<std::string>> thirds = {{"1/3", "1", "1"}, {"1", "-3", "0"}};
    enter(thirds);
    openSteps();
    solve();
    const engine::EquationModel* seen = steps().builtSystem();
    ASSERT_NE(seen, nullptr);
    // One entry per cell, the right-hand side included, and nullopt wherever the text was not a
    // fraction: only row 0, column 0 holds 1/3.
    const engine::TypedFractions typed = {{engine::Rational(1, 3), std::nullopt, std::nullopt},
                                          {std::nullopt, std::nullopt, std::nullopt}};
    EXPECT_EQ(seen->typedFractions, typed);
    // The engine's own model no longer holds them once the elimination has written back.
    EXPECT_TRUE(engine::model.typedFractions.empty());
    EXPECT_EQ(steps().shownSteps(), text(stepsText(workedOf(thirds))));
    // The first equation shows the coefficient as the fraction in parentheses, which holds only if
    // the steps start from the typed fraction.
    EXPECT_TRUE(steps().shownSteps().contains(QString::fromUtf8("E1: (1/3)\u00b7x1 + x2 = 1")))
        << steps().shownSteps().toStdString();
}

// A build that fails on "x" leaves one error box and no captured system.
TEST_F(SolveCapture, sees_nothing_when_the_build_fails) {
    enter({{"2", "x", "8"}, {"1", "-1", "1"}});
    solve();
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].text, "'x' is not a valid floating point value.");
    EXPECT_EQ(steps().builtSystem(), nullptr);
}

// One capture case: the cells typed, the doubles expected as built, and whether the Solve must
// stop with an overflow box.
struct PortCase {
    const char* name;
    std::vector<std::vector<std::string>> typed;
    engine::poleR2 asBuilt;
    bool overflows;
};

// The system arrives also when the elimination then overflows, which is when the steps are the
// only place that shows the exact answer. (The name is from when the engine copied the model
// for a caller over plain ports; the window is that caller now.)
TEST_F(SolveCapture, copies_the_built_model_over_plain_ports) {
    // In the second case 1E-300 times x1 = 1E300 gives x1 = 1E600, far beyond what a double holds,
    // so the Solve reports an overflow, yet the system as built must still arrive.
    const std::vector<PortCase> cases = {
        {"regular", regular, regularAsBuilt, false},
        {"answer_beyond_the_double_range",
         {{"1E-300", "0", "1E300"}, {"0", "1", "1"}},
         {{1e-300, 0, 1e300}, {0, 1, 1}},
         true},
    };
    for (const PortCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so the box checks see only this case's boxes.
        boxes.clear();
        enter(c.typed);
        solve();
        if (c.overflows) {
            ASSERT_EQ(boxes.size(), 1U);
            EXPECT_EQ(boxes[0].text, "Floating point overflow.");
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        const engine::EquationModel* built = steps().builtSystem();
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->matrix, c.asBuilt);
        // numRows and numCols count equations and unknowns: 2 each, while the matrix rows have 3
        // entries with the right-hand side.
        EXPECT_EQ(built->numRows, 2);
        EXPECT_EQ(built->numCols, 2);
    }
}

// After an overflowing Solve the open window shows the engine's steps of the system as built, and
// no notice, since the Solve changed nothing in the sheet.
TEST_F(SolveCapture, the_steps_of_an_overflowing_solve_show_the_system_as_built) {
    const std::vector<std::vector<std::string>> beyond = {{"1E-300", "0", "1E300"},
                                                          {"0", "1", "1"}};
    openSteps();
    enter(beyond);
    solve();
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(steps().shownSteps(), text(stepsText(workedOf(beyond))));
    EXPECT_EQ(steps().notice(), "");
}

// Copy puts the text and the HTML forms on the clipboard together; copyAsLatex then puts only the
// LaTeX body there.
TEST_F(StepsWindow, copies_text_and_html_or_latex) {
    enter(example);
    openSteps();
    solve();
    const WorkedElimination worked = workedOf(example);
    steps().copy();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), text(stepsText(worked)));
    EXPECT_EQ(data->html(), text(stepsHtml(worked, {})));
    steps().copyAsLatex();
    EXPECT_EQ(QApplication::clipboard()->text(), text(stepsLatexBody(worked, {})));
    // The LaTeX copy is a body without the document preamble, unlike the saved .tex file.
    EXPECT_FALSE(QApplication::clipboard()->text().contains("\\documentclass"));
}

// Every form the window writes is the engine's writer applied to the document of the chosen
// values; only a change of the choices or of the decimal separator makes a new one.
TEST_F(StepsWindow, writes_every_form_from_the_document_of_its_choices) {
    using engine::steps::stepsDocumentOf;
    // documentsMade() counts the steps documents the window has built; every form it shows, copies
    // or saves is written from the current one.
    enter(halves);
    openSteps();
    solve();
    steps().findChild<QRadioButton*>("decimals")->setChecked(true);
    steps().findChild<QCheckBox*>("singleOperations")->setChecked(true);
    const StepsChoices chosen{ValueStyle::decimals, true};
    const WorkedElimination worked = workedOf(halves);
    const engine::steps::StepsDocument expected = stepsDocumentOf(worked, chosen);
    const int made = steps().documentsMade();
    // Three documents: one for the Solve and one for each of the two changes of choice.
    EXPECT_EQ(made, 3) << "the Solve and each of the two changes of choice";

    EXPECT_EQ(steps().shownSteps(), text(writeText(expected)));
    steps().copy();
    EXPECT_EQ(QApplication::clipboard()->mimeData()->text(), text(writeText(expected)));
    EXPECT_EQ(QApplication::clipboard()->mimeData()->html(), text(writeHtml(expected)));
    steps().copyAsLatex();
    EXPECT_EQ(QApplication::clipboard()->text(), text(writeLatexBody(expected)));
    const QTemporaryDir folder;
    const QString path = folder.filePath("steps.tex");
    // saveTo writes the complete LaTeX document, not the body that copyAsLatex gives.
    steps().saveTo(path, app::StepsFileForm::latex);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), writeLatexDocument(expected));
    // One working for the whole test: neither choices nor written forms work the elimination
    // again.
    EXPECT_EQ(steps().workings(), 1);
    EXPECT_EQ(steps().documentsMade(), made) << "writing a form makes no new document";

    // The separator stays a comma for the rest of the test's scope.
    const engine::testing::DecimalSeparatorGuard comma(',');
    steps().copy();
    // With the comma, halves' 0.5 is written "0,5"; the window notices the new separator on the
    // next copy and builds one more document, without working again.
    const std::string withComma = writeText(stepsDocumentOf(worked, chosen));
    EXPECT_NE(withComma.find("0,5"), std::string::npos);
    EXPECT_EQ(QApplication::clipboard()->mimeData()->text(), text(withComma));
    EXPECT_EQ(steps().documentsMade(), made + 1) << "another separator needs a new document";
    EXPECT_EQ(steps().workings(), 1);
}

// With the save question answered directly by a path and a form, each file must hold exactly the
// engine's writer for that form, and no error box appears.
TEST_F(StepsWindow, saves_the_form_its_filter_names) {
    const WorkedElimination worked = workedOf(example);
    // Expected texts are built from workedOf before anything is typed, so they owe nothing to the
    // window.
    const struct {
        const char* file;
        app::StepsFileForm form;
        std::string expected;
    } cases[] = {
        {"steps.tex", app::StepsFileForm::latex, stepsLatexDocument(worked, {})},
        {"steps.html", app::StepsFileForm::html, stepsHtml(worked, {})},
        {"steps.txt", app::StepsFileForm::text, stepsText(worked)},
    };
    enter(example);
    openSteps();
    solve();
    const QTemporaryDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = folder.filePath(c.file);
        // The question replaces the save dialog with a function that returns the path and form; it
        // captures the case by reference, which is valid for the saveAs call that follows.
        steps().setSaveQuestion([&] { return std::pair(path, c.form); });
        steps().saveAs();
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll().toStdString(), c.expected);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(StepsWindow, a_failed_save_shows_its_reason_and_leaves_nothing) {
    enter(example);
    openSteps();
    solve();
    const QTemporaryDir folder;
    const QString path = folder.filePath("steps.tex");
    // A folder with the very name the file should take, so the save cannot open it for writing.
    ASSERT_TRUE(QDir().mkdir(path)); // a folder where the file should go
    steps().setSaveQuestion([&] { return std::pair(path, app::StepsFileForm::latex); });
    // Through the button, so the failure reaches the error box as a user's click would.
    QPushButton* save = nullptr;
    // Finds the save button by its text; the loop keeps the last button with that text.
    for (QPushButton* button : steps().findChildren<QPushButton*>()) {
        save = button->text() == QString::fromUtf8("Save as…") ? button : save;
    }
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
    // The failure reaches the user as one error box.
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_TRUE(boxes[0].text.startsWith("The steps could not be saved to " + path + ": "))
        << boxes[0].text.toStdString();
    // The box adds a reason after the colon: its text is longer than the fixed opening.
    EXPECT_GT(boxes[0].text.size(), ("The steps could not be saved to " + path + ": ").size());
    EXPECT_EQ(boxes[0].icon, app::BoxIcon::Stop);
    // Hidden entries are listed too, so any file a failed write left behind would show next to the
    // folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"steps.tex"}));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// Save as… with the save dialog answering as a user would: the name typed and the filter left
// chosen. The name's extension names the form; the filter does only for a name without one.
TEST_F(StepsWindow, the_name_s_extension_names_the_form_before_the_filter) {
    // Each case is a typed name and a filter left chosen, with the file that must appear and its
    // contents.
    const WorkedElimination worked = workedOf(example);
    const QString latex = "LaTeX document (*.tex)";
    const struct {
        const char* typed;
        QString filter;
        const char* written;
        std::string expected;
    } cases[] = {
        {"handout.txt", latex, "handout.txt", stepsText(worked)},
        {"page.htm", "Plain text (*.txt)", "page.htm", stepsHtml(worked, {})},
        {"handout", latex, "handout.tex", stepsLatexDocument(worked, {})},
        {"page", "HTML page (*.html *.htm)", "page.html", stepsHtml(worked, {})},
    };
    enter(example);
    openSteps();
    solve();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh folder per case, so entryList sees only this case's file.
        const QTemporaryDir folder;
        // The runner stands in for the dialog: it is given the parent, the start folder and the
        // filters, and answers with the typed path and the chosen filter.
        steps().saveDialog().setRunner([&](QWidget*, const QString&, const QStringList&) {
            return app::SaveDialogAnswer{folder.filePath(c.typed), c.filter};
        });
        steps().saveAs();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({c.written}));
        QFile saved(folder.filePath(c.written));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll().toStdString(), c.expected);
    }
    EXPECT_TRUE(boxes.empty());
}

// A known extension, in any case, decides the form whatever the filter; otherwise the filter's
// first extension is appended and decides it. Example: "handout.v2" with the LaTeX filter becomes
// "handout.v2.tex", and "/a.tex/handout" with the text filter becomes "/a.tex/handout.txt", since
// a dot in a folder name does not count.
TEST(StepsFile, the_form_comes_from_the_extension_or_else_the_filter) {
    const QString latex = "LaTeX document (*.tex)";
    const QString html = "HTML page (*.html *.htm)";
    const QString text = "Plain text (*.txt)";
    const struct {
        const char* name;
        QString typed;
        QString filter;
        QString path;
        app::StepsFileForm form;
    } cases[] = {
        {"txt_with_the_latex_filter", "handout.txt", latex, "handout.txt",
         app::StepsFileForm::text},
        {"tex_in_capitals", "/a/NOTES.TEX", text, "/a/NOTES.TEX", app::StepsFileForm::latex},
        {"html", "page.html", latex, "page.html", app::StepsFileForm::html},
        {"htm", "page.htm", text, "page.htm", app::StepsFileForm::html},
        {"none_latex_filter", "handout", latex, "handout.tex", app::StepsFileForm::latex},
        {"none_html_filter", "handout", html, "handout.html", app::StepsFileForm::html},
        {"none_text_filter", "handout", text, "handout.txt", app::StepsFileForm::text},
        {"another_extension", "handout.v2", latex, "handout.v2.tex", app::StepsFileForm::latex},
        {"a_dot_in_the_folder_only", "/a.tex/handout", text, "/a.tex/handout.txt",
         app::StepsFileForm::text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [path, form] = app::stepsFileFor(c.typed, c.filter);
        EXPECT_EQ(path, c.path);
        EXPECT_EQ(form, c.form);
    }
    // The dialog offers its filters in this order: LaTeX, HTML, plain text.
    EXPECT_EQ(app::stepsSaveFilters(), QStringList({latex, html, text}));
}

// The dialog opens in the folder of the last successful save; the first opening gets an empty
// folder, and a cancelled dialog leaves the folder as it was.
TEST_F(StepsWindow, the_save_dialog_opens_in_the_folder_of_the_last_save) {
    enter(example);
    openSteps();
    solve();
    const QTemporaryDir first;
    const QTemporaryDir second;
    std::vector<QString> openedIn;
    std::optional<QString> answer;
    // The runner records the folder each opening is given and answers nullopt, as a cancelled
    // dialog does, while no answer is set.
    steps().saveDialog().setRunner([&](QWidget*, const QString& folder,
                                       const QStringList&) -> std::optional<app::SaveDialogAnswer> {
        openedIn.push_back(folder);
        if (!answer) {
            return std::nullopt;
        }
        return app::SaveDialogAnswer{*answer, "Plain text (*.txt)"};
    });
    answer = first.filePath("steps.txt");
    steps().saveAs();
    answer.reset(); // cancelled
    steps().saveAs();
    answer = second.filePath("steps.txt");
    steps().saveAs();
    steps().saveAs();
    ASSERT_EQ(openedIn.size(), 4U);
    EXPECT_EQ(openedIn[0], "") << "where Qt starts a dialog";
    EXPECT_EQ(openedIn[1], first.path());
    EXPECT_EQ(openedIn[2], first.path()) << "a cancelled dialog saved nothing";
    EXPECT_EQ(openedIn[3], second.path());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(StepsWindow, escape_closes_it) {
    enter(example);
    solve();
    // Each entry names a child to focus and finds it by object name, or for the button as the
    // first push button.
    const std::vector<std::pair<const char*, std::function<QWidget*(app::StepsWindow&)>>> from = {
        {"the_steps",
         [](app::StepsWindow& w) -> QWidget* { return w.findChild<QPlainTextEdit*>("steps"); }},
        {"a_switch",
         [](app::StepsWindow& w) -> QWidget* {
             return w.findChild<QCheckBox*>("singleOperations");
         }},
        {"a_button", [](app::StepsWindow& w) -> QWidget* { return w.findChild<QPushButton*>(); }},
    };
    for (const auto& [name, target] : from) {
        SCOPED_TRACE(name);
        // Reopened for every target, since each Escape closes the window.
        openSteps();
        QWidget* widget = target(steps());
        ASSERT_NE(widget, nullptr);
        widget->setFocus();
        // The key goes to the focused child, so the window must close from any of them.
        QTest::keyClick(widget, Qt::Key_Escape);
        EXPECT_FALSE(steps().isVisible());
        EXPECT_TRUE(form->isVisible()) << "only the Steps window closes";
    }
}

// Closing the main window also hides the Steps window.
TEST_F(StepsWindow, closes_with_the_main_window) {
    openSteps();
    form->close();
    EXPECT_FALSE(steps().isVisible());
}

} // namespace
