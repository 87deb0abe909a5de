#include "app/undo/window_history.h"
#include "app/vcl/tbutton.h"
#include "app/vcl/tfiledialog.h"
#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/window/tform1.h"
#include "window/window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest/QTest>

#include <optional>
#include <tuple>

namespace {

struct CommandKey {
    const char* name;
    QKeyCombination keys;
    bool opens; // "Open saved system"; else "Solve the system"
};

struct FocusPlace {
    const char* name;
    // Puts the focus there; the sheet holds 2x + y - z = 8, -3x - y + 2z = -11, -2x + y + 2z = -3.
    void (*focus)(app::TForm1& form);
};

class CommandKeys : public WindowTest,
                    public ::testing::WithParamInterface<std::tuple<CommandKey, FocusPlace>> {
protected:
    QTemporaryDir folder;
};

// 2 equations in 2 variables: x + y = 3, x - y = 1.
const QByteArray savedSystem = "2 2\n1 1 3\n1 -1 1\n";

TEST_P(CommandKeys, run_their_command_from_anywhere_in_the_window) {
    const auto& [key, place] = GetParam();
    form->upravMriezku(3, 3);
    for (int r = 1; r <= 3; ++r) {
        for (int c = 0; c <= 3; ++c) {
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
    form->OpenDialog1->setRunner([&asked, path](QWidget*) {
        ++asked;
        return std::optional(path);
    });
    place.focus(*form);
    QTest::keyClick(QApplication::focusWidget(), key.keys.key(), key.keys.keyboardModifiers());
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.toStdString());
    EXPECT_FALSE(form->StringGrid1->EditorMode());
    EXPECT_EQ(asked, key.opens ? 1 : 0);
    if (key.opens) {
        EXPECT_EQ(form->pocR->text(), "2");
        EXPECT_EQ(sheetRow(*form, 1), QStringList({"1", "1", "3"}));
        EXPECT_EQ(form->Memo1->lines(), QStringList{"Solution"});
    } else {
        EXPECT_EQ(form->Memo1->lines(), exampleResultLines());
    }
}

const CommandKey commandKeys[] = {
    {"ctrl_o", Qt::CTRL | Qt::Key_O, true},
    {"ctrl_return", Qt::CTRL | Qt::Key_Return, false},
    {"f9", QKeyCombination(Qt::Key_F9), false},
};

const FocusPlace focusPlaces[] = {
    {"sheet", [](app::TForm1& form) { form.StringGrid1->setFocus(); }},
    {"cell_editor",
     [](app::TForm1& form) {
         form.StringGrid1->setFocus();
         form.StringGrid1->setCurrentIndex(form.StringGrid1->model()->index(0, 0));
         QTest::keyClick(form.StringGrid1, '2'); // the text the cell holds, typed over it
     }},
    {"row_count_box", [](app::TForm1& form) { form.pocR->setFocus(); }},
    {"result_list", [](app::TForm1& form) { form.Memo1->setFocus(); }},
    {"clear_button", [](app::TForm1& form) { form.Button4->setFocus(); }},
};

INSTANTIATE_TEST_SUITE_P(Keys, CommandKeys,
                         ::testing::Combine(::testing::ValuesIn(commandKeys),
                                            ::testing::ValuesIn(focusPlaces)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_in_the_" +
                                    std::get<1>(info.param).name;
                         });

using ButtonTips = WindowTest;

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
    grid.setCurrentIndex(grid.model()->index(1, 1));
    grid.selectionModel()->select(
        QItemSelection(grid.model()->index(1, 1), grid.model()->index(2, 2)),
        QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(&grid, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "c1r2\tc2r2\nc1r3\tc2r3");
    EXPECT_EQ(sheetRow(*form, 2), QStringList({"c0r2", "", "", "c3r2", "c4r2", "c5r2"}));
    EXPECT_EQ(sheetRow(*form, 3), QStringList({"c0r3", "", "", "c3r3", "c4r3", "c5r3"}));
    EXPECT_EQ(form->history().stack().count(), 1);
    form->history().undo();
    EXPECT_EQ(contentsOf(*form), before);
}

TEST_F(Cut, ctrl_x_in_an_open_editor_cuts_the_editors_text) {
    form->StringGrid1->setCell(1, 1, "kept");
    typeIntoCell(0, 1, "123");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setSelection(1, 2);
    QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(form->StringGrid1->EditorMode());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "23");
    EXPECT_EQ(form->StringGrid1->cell(0, 1), "1");
    EXPECT_EQ(form->StringGrid1->cell(1, 1), "kept");
}

} // namespace
