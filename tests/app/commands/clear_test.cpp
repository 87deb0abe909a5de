/*
 * Drives the Clear command of the main window and checks what it empties, what it keeps and how it
 * meets undo. The sized cases fill cells past the largest sheet, resize the sheet and click Clear
 * twice. Every size expects the same block, columns 0 to 20 of rows 1 to 20, to be emptied, with
 * row 0, the counters and the grid size left alone and the memo reset to its heading. A second
 * test checks that clearing while a cell editor is open first commits the edit as an undo step of
 * its own.
 */
#include "app/undo/window_history.h"
#include "app/vcl/tbutton.h"
#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/window/tform1.h"
#include "window/window_fixture.h"

#include <QLineEdit>
#include <QtTest/QTest>

#include <string>
#include <utility>

namespace {

using Sheet = WindowTest;

// The parameter is the (rows, columns) pair handed to upravMriezku.
class ClearMatrix : public WindowTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ClearMatrix, empties_every_equation_cell_of_the_largest_sheet_and_resets_the_results) {
    const auto [rows, columns] = GetParam();
    app::TStringGrid& grid = *form->StringGrid1;
    // Cells up to column 22 and row 22 are filled, two past the cleared block, so the checks can
    // see where clearing stops.
    for (int c = 0; c <= 22; ++c) {
        for (int r = 1; r <= 22; ++r) {
            grid.setCell(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r), "1");
        }
    }
    // Row 0 holds the headers; a marked cell there shows that clear leaves row 0 alone.
    grid.setCell(22, 0, "kept");
    form->upravMriezku(static_cast<std::uint8_t>(rows), static_cast<std::uint8_t>(columns));
    const QStringList headers = sheetRow(*form, 0);
    // A result line that clear must replace by the single heading line.
    form->Memo1->addLine("x[1]=1");
    // The second pass shows that clearing an already empty block gives the same state.
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        QTest::mouseClick(form->Button4, Qt::LeftButton);
        for (int c = 0; c <= 20; ++c) {
            for (int r = 1; r <= 20; ++r) {
                ASSERT_EQ(grid.cell(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)),
                          QString())
                    << c << "," << r;
            }
        }
        EXPECT_EQ(grid.cell(21, 1), "1") << "beyond the cleared block";
        EXPECT_EQ(grid.cell(0, 21), "1") << "beyond the cleared block";
        EXPECT_EQ(grid.cell(22, 0), "kept");
        EXPECT_EQ(sheetRow(*form, 0), headers);
        EXPECT_EQ(form->pocR->text(), QString::number(rows));
        EXPECT_EQ(form->PocS->text(), QString::number(columns));
        // The grid has one row and one column more than the counters: 2 by 2 gives RowCount 3 and
        // ColCount 3.
        EXPECT_EQ(grid.RowCount(), rows + 1);
        EXPECT_EQ(grid.ColCount(), columns + 1);
        EXPECT_EQ(form->Memo1->lines(), QStringList{"Solution"});
    }
    // Neither click showed a message.
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ClearMatrix,
                         ::testing::Values(std::pair{2, 2}, std::pair{5, 5}, std::pair{3, 17},
                                           std::pair{20, 20}),
                         [](const auto& info) {
                             // Gives instance names such as 3_by_17.
                             return std::to_string(info.param.first) + "_by_" +
                                    std::to_string(info.param.second);
                         });

// A command that writes cells ends an open edit first, as a finished edit of its own.
TEST_F(Sheet, clear_matrix_while_a_cell_is_edited_ends_the_edit_first) {
    // The old text 7 and the typed 42 make the two undo steps distinguishable.
    form->StringGrid1->setCell(1, 2, "7");
    typeIntoCell(1, 2, "42");
    ASSERT_TRUE(form->StringGrid1->EditorMode());
    form->Button4Click(form->Button4);
    EXPECT_FALSE(form->StringGrid1->EditorMode());
    EXPECT_EQ(form->StringGrid1->cell(1, 2), QString());
    // The first undo takes back only the clear and the second the edit, which shows the edit
    // became its own history step before the clear ran.
    form->history().undo();
    EXPECT_EQ(form->StringGrid1->cell(1, 2), "42") << "undoing the clear gives the edit back";
    form->history().undo();
    EXPECT_EQ(form->StringGrid1->cell(1, 2), "7") << "undoing the edit gives the old text back";
}

} // namespace
