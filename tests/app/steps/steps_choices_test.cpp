// The Steps window's choices of the course's way: the method, the pivot rule, the notation and
// the reasons. A stand-in for the engine shows what the window asks of it: the elimination it
// works for a path other than the default is that of a small system that names the path, and
// each document it makes is titled with the choices it was made for. So what the window shows,
// copies and saves tells which path was worked and which choices wrote it, whatever the engine
// itself yet makes of them. The choices are remembered in the test's own settings (GuiTest).

#include "app/steps/steps_window.h"
#include "app/vcl/tbutton.h"
#include "app/vcl/tstringgrid.h"
#include "app/window/tform1.h"
#include "engine/steps/steps_forms.h"
#include "engine/steps/worked_elimination.h"
#include "support/example_system.h"
#include "support/systems.h"
#include "window/window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QMimeData>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::steps::Method;
using engine::steps::Notation;
using engine::steps::Path;
using engine::steps::PivotRule;
using engine::steps::StepsChoices;
using engine::steps::StepsDocument;
using engine::steps::ValueStyle;
using engine::steps::WorkedElimination;

const std::vector<std::vector<std::string>> example = test_support::exampleTexts();

QString text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The stand-in's elimination for a path: of the system itself by the default path, else of
// k·x1 + x2 = 1, x2 = 2 with k naming the path.
WorkedElimination workedFor(const engine::EquationModel& system, Path path) {
    if (path == Path{}) {
        return engine::steps::workElimination(system);
    }
    const int k = 2 + 3 * static_cast<int>(path.method) + static_cast<int>(path.pivot);
    return engine::steps::workElimination(
        engine::testing::builtModel({{std::to_string(k), "1", "1"}, {"0", "1", "2"}}));
}

std::string titleOf(const StepsChoices& c) {
    return "Written with values " + std::to_string(static_cast<int>(c.values)) + ", single " +
           std::to_string(static_cast<int>(c.singleOperations)) + ", notation " +
           std::to_string(static_cast<int>(c.notation)) + ", explain " +
           std::to_string(static_cast<int>(c.explain));
}

// The stand-in's document: the engine's, titled with the choices.
StepsDocument documentFor(const WorkedElimination& worked, const StepsChoices& choices) {
    StepsDocument document = engine::steps::stepsDocumentOf(worked, choices);
    if (auto* title = std::get_if<engine::steps::TitleBlock>(&document.blocks.front())) {
        title->text = titleOf(choices);
    }
    return document;
}

// The text the window must show for the example by this path, written with these choices.
QString expectedText(Path path, const StepsChoices& choices) {
    const engine::EquationModel system = engine::testing::builtModel(example);
    return text(writeText(documentFor(workedFor(system, path), choices)));
}

class StepsChoicesTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        steps().setEngine({[this](const engine::EquationModel& system, Path path) {
                               worked.push_back(path);
                               return workedFor(system, path);
                           },
                           [this](const WorkedElimination& steps, const StepsChoices& choices) {
                               written.push_back(choices);
                               return documentFor(steps, choices);
                           }});
    }

    app::StepsWindow& steps() const { return *form->Steps; }
    QComboBox& list(const char* name) const {
        return *steps().findChild<QComboBox*>(QString::fromLatin1(name));
    }
    QCheckBox& explain() const { return *steps().findChild<QCheckBox*>("explain"); }

    // The example solved with the Steps window open.
    void solveTheExample() {
        form->upravMriezku(3, 3);
        for (std::uint8_t r = 0; r < 3; ++r) {
            for (std::uint8_t c = 0; c < 4; ++c) {
                form->StringGrid1->setCell(c, r + 1, QString::fromStdString(example[r][c]));
            }
        }
        form->showSteps();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&steps()));
        solve();
    }
    void solve() {
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Chooses as a user does: an entry of a list by the keyboard, the switch by a click.
    void choose(const char* name, int index) {
        QComboBox& box = list(name);
        box.setFocus();
        while (box.currentIndex() < index) {
            QTest::keyClick(&box, Qt::Key_Down);
        }
        while (box.currentIndex() > index) {
            QTest::keyClick(&box, Qt::Key_Up);
        }
    }
    void setExplain(bool on) {
        if (explain().isChecked() != on) {
            explain().click();
        }
    }

    std::vector<Path> worked;
    std::vector<StepsChoices> written;
};

TEST_F(StepsChoicesTest, each_list_names_its_choices) {
    const struct {
        const char* list;
        QStringList entries;
    } cases[] = {
        {"method",
         {QString::fromUtf8("Gauss–Jordan"), "Gaussian elimination, then back substitution",
          "Forward and backward phases"}},
        {"pivot", {"First non-zero", "Largest (partial pivoting)", "A pivot of 1"}},
        {"notation",
         {QString::fromUtf8("R2 → R2 − 3·R1"), QString::fromUtf8("−3·R1 + R2 → R2"),
          QString::fromUtf8("R2 = R2 − 3·R1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        QStringList entries;
        for (int i = 0; i < list(c.list).count(); ++i) {
            entries << list(c.list).itemText(i);
        }
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(list(c.list).currentIndex(), 0) << "the default, with nothing remembered";
    }
    EXPECT_EQ(explain().text(), "Explain each step");
    EXPECT_FALSE(explain().isChecked());
}

struct ChoiceCase {
    const char* name;
    int method;
    int pivot;
    int notation;
    bool explain;
    Path path;
    StepsChoices choices;
};

const StepsChoices byDefault;
const std::vector<ChoiceCase> choiceCases = {
    {"defaults", 0, 0, 0, false, {}, byDefault},
    {"gaussian", 1, 0, 0, false, {Method::gaussian, PivotRule::firstNonZero}, byDefault},
    {"forward_backward",
     2,
     0,
     0,
     false,
     {Method::forwardBackward, PivotRule::firstNonZero},
     byDefault},
    {"largest_pivot", 0, 1, 0, false, {Method::gaussJordan, PivotRule::largest}, byDefault},
    {"pivot_of_one", 0, 2, 0, false, {Method::gaussJordan, PivotRule::one}, byDefault},
    {"target_last",
     0,
     0,
     1,
     false,
     {},
     {ValueStyle::fractions, false, Notation::targetLast, false}},
    {"equals", 0, 0, 2, false, {}, {ValueStyle::fractions, false, Notation::equals, false}},
    {"explained", 0, 0, 0, true, {}, {ValueStyle::fractions, false, Notation::targetFirst, true}},
    {"all_at_once",
     2,
     1,
     2,
     true,
     {Method::forwardBackward, PivotRule::largest},
     {ValueStyle::fractions, false, Notation::equals, true}},
};

// Each choice reaches the engine: the method and the pivot rule as the path it works, the
// notation and the reasons as the choices the document is written with; the view, Copy, Copy as
// LaTeX and Save as… all write that one document.
TEST_F(StepsChoicesTest, each_choice_reaches_the_engine) {
    solveTheExample();
    for (const ChoiceCase& c : choiceCases) {
        SCOPED_TRACE(c.name);
        choose("method", c.method);
        choose("pivot", c.pivot);
        choose("notation", c.notation);
        setExplain(c.explain);
        EXPECT_TRUE(steps().path() == c.path);
        EXPECT_TRUE(steps().choices() == c.choices);
        EXPECT_NE(std::find(worked.begin(), worked.end(), c.path), worked.end())
            << "worked for this Solve, now or before";
        ASSERT_FALSE(written.empty());
        EXPECT_TRUE(written.back() == c.choices) << "the last document's choices";
        const QString expected = expectedText(c.path, c.choices);
        EXPECT_EQ(steps().shownSteps(), expected);

        const std::size_t made = written.size();
        steps().copy();
        EXPECT_EQ(QApplication::clipboard()->mimeData()->text(), expected);
        steps().copyAsLatex();
        EXPECT_TRUE(QApplication::clipboard()->text().contains(text(titleOf(c.choices))));
        const QTemporaryDir folder;
        steps().saveTo(folder.filePath("steps.txt"), app::StepsFileForm::text);
        QFile saved(folder.filePath("steps.txt"));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(saved.readAll()), expected);
        EXPECT_EQ(written.size(), made) << "copying and saving make no new document";
    }
}

// A path is worked once for each Solve, the first time it is shown, and kept: going back to one
// already worked, or another notation or the reasons, works nothing again.
TEST_F(StepsChoicesTest, a_path_is_worked_once_a_solve) {
    const Path gaussian{Method::gaussian, PivotRule::firstNonZero};
    const Path largest{Method::gaussian, PivotRule::largest};
    solveTheExample();
    EXPECT_EQ(worked, std::vector<Path>({{}}));
    choose("method", 1);
    EXPECT_EQ(worked, std::vector<Path>({{}, gaussian}));
    choose("notation", 2);
    setExplain(true);
    steps().findChild<QRadioButton*>("decimals")->setChecked(true);
    EXPECT_EQ(worked.size(), 2U) << "the writing alone changed";
    choose("pivot", 1);
    choose("method", 0);
    choose("method", 1);
    const Path gaussJordanLargest{Method::gaussJordan, PivotRule::largest};
    EXPECT_EQ(worked, std::vector<Path>({{}, gaussian, largest, gaussJordanLargest}))
        << "the way back through a kept path works nothing";
    EXPECT_EQ(steps().workings(), 4);
    const StepsChoices now{ValueStyle::decimals, false, Notation::equals, true};
    EXPECT_EQ(steps().shownSteps(), expectedText(largest, now));

    solve(); // a new Solve keeps no path of the one before
    EXPECT_EQ(worked.back(), largest);
    EXPECT_EQ(worked.size(), 5U) << "only the path shown";
    choose("pivot", 0);
    EXPECT_EQ(worked.back(), gaussian);
    EXPECT_EQ(worked.size(), 6U);
    EXPECT_EQ(steps().shownSteps(), expectedText(gaussian, now));
}

// Chosen while the window is closed, a path is worked only when the window is shown.
TEST_F(StepsChoicesTest, a_closed_window_works_no_path) {
    const Path chosen{Method::forwardBackward, PivotRule::one};
    solveTheExample();
    steps().close();
    choose("method", 2);
    choose("pivot", 2);
    EXPECT_EQ(worked, std::vector<Path>({{}}));
    form->showSteps();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&steps()));
    EXPECT_EQ(worked, std::vector<Path>({{}, chosen}));
    EXPECT_EQ(steps().shownSteps(), expectedText(chosen, byDefault));
}

// A restart is a new main window, with a new Steps window that reads the settings the last one
// left, as the next run of the program does from the user's settings file.
TEST_F(StepsChoicesTest, each_choice_is_remembered_after_a_restart) {
    for (const ChoiceCase& c : choiceCases) {
        SCOPED_TRACE(c.name);
        choose("method", c.method);
        choose("pivot", c.pivot);
        choose("notation", c.notation);
        setExplain(c.explain);
        form.reset();
        form = std::make_unique<app::TForm1>();
        showActive(*form);
        EXPECT_TRUE(steps().path() == c.path);
        EXPECT_EQ(steps().choices().notation, c.choices.notation);
        EXPECT_EQ(steps().choices().explain, c.choices.explain);
        EXPECT_EQ(list("method").currentIndex(), c.method);
        EXPECT_EQ(list("pivot").currentIndex(), c.pivot);
        EXPECT_EQ(list("notation").currentIndex(), c.notation);
    }
    // On disk, in the settings file of the program's name, which outlives the process.
    QFile file(userSettingsFolder() + "/gauss-jordan/gauss-jordan.conf");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    for (const char* line :
         {"method=forward-backward", "pivot=largest", "notation=equals", "explain=true"}) {
        EXPECT_TRUE(written.contains(line)) << written.toStdString();
    }
}

// A setting that names no choice (a later version's, or edited by hand) reads as the default;
// the others are read all the same.
TEST_F(StepsChoicesTest, a_setting_that_names_no_choice_reads_as_the_default) {
    const struct {
        const char* name;
        const char* method;
        const char* pivot;
        const char* notation;
        Path path;
        Notation readNotation;
    } cases[] = {
        {"unknown_method",
         "simplex",
         "one",
         "equals",
         {Method::gaussJordan, PivotRule::one},
         Notation::equals},
        {"unknown_pivot",
         "gaussian",
         "smallest",
         "target-last",
         {Method::gaussian, PivotRule::firstNonZero},
         Notation::targetLast},
        {"label_in_place_of_the_name",
         "forward-backward",
         "one",
         "R2 = R2 − 3·R1",
         {Method::forwardBackward, PivotRule::one},
         Notation::targetFirst},
        {"other_case", "Gaussian", "LARGEST", "Equals", {}, Notation::targetFirst},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QSettings settings;
            settings.setValue("steps/method", c.method);
            settings.setValue("steps/pivot", c.pivot);
            settings.setValue("steps/notation", QString::fromUtf8(c.notation));
        }
        form.reset();
        form = std::make_unique<app::TForm1>();
        showActive(*form);
        EXPECT_TRUE(steps().path() == c.path);
        EXPECT_EQ(steps().choices().notation, c.readNotation);
    }
}

} // namespace
