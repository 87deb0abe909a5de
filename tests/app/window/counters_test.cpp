#include "app/vcl/tstringgrid.h"
#include "app/vcl/tupdown.h"
#include "app/window/tform1.h"
#include "window/window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest/QTest>

#include <optional>

namespace {

using app::btNext;
using app::btPrev;
using app::TUDBtnType;

enum class Input { arrowClick, arrowKey };

struct RowStepCase {
    const char* name;
    std::optional<QString> typed; // typed into pocR before the step
    TUDBtnType arrow;
    QString shown;
    int sheetRows;
    std::vector<TUDBtnType> events;
};

void PrintTo(const RowStepCase& step, std::ostream* out) {
    *out << step.name;
}

void PrintTo(Input input, std::ostream* out) {
    *out << (input == Input::arrowClick ? "click" : "key");
}

class RowCounterSteps : public WindowTest,
                        public ::testing::WithParamInterface<std::tuple<RowStepCase, Input>> {};

TEST_P(RowCounterSteps, follow_the_typed_value_and_resize_the_sheet) {
    const auto& [c, input] = GetParam();
    recordCounterEvents();
    if (c.typed) {
        form->pocR->setFocus();
        form->pocR->selectAll();
        QTest::keyClick(form->pocR, Qt::Key_Backspace);
        QTest::keyClicks(form->pocR, *c.typed);
        EXPECT_EQ(form->StringGrid1->RowCount(), 6) << "typing alone changed the sheet";
    }
    if (input == Input::arrowClick) {
        QToolButton* arrow =
            c.arrow == btNext ? form->UpDownR->upArrow() : form->UpDownR->downArrow();
        QTest::mouseClick(arrow, Qt::LeftButton);
    } else {
        form->pocR->setFocus();
        QTest::keyClick(form->pocR, c.arrow == btNext ? Qt::Key_Up : Qt::Key_Down);
    }
    EXPECT_EQ(form->pocR->text(), c.shown);
    EXPECT_EQ(form->StringGrid1->RowCount(), c.sheetRows);
    EXPECT_EQ(rowEvents, c.events);
    EXPECT_TRUE(columnEvents.empty());
    EXPECT_EQ(sheetRow(*form, 0), QStringList({"x1", "x2", "x3", "x4", "x5", "b"}));
}

const RowStepCase rowStepCases[] = {
    {"up_from_5", std::nullopt, btNext, "6", 7, {btNext}},
    {"down_from_5", std::nullopt, btPrev, "4", 5, {btPrev}},
    {"typed_12_then_up", "12", btNext, "13", 14, {btNext}},
    {"typed_20_then_up_stays_20_with_an_event", "20", btNext, "20", 21, {btNext}},
    {"typed_25_then_down", "25", btPrev, "4", 5, {btPrev}},
    {"typed_1_then_down", "1", btPrev, "4", 5, {btPrev}},
    {"typed_abc_then_down", "abc", btPrev, "4", 5, {btPrev}},
    {"typed_6_then_down_back_to_5_raises_nothing", "6", btPrev, "5", 6, {}},
};

INSTANTIATE_TEST_SUITE_P(ArrowsAfterTyping, RowCounterSteps,
                         ::testing::Combine(::testing::ValuesIn(rowStepCases),
                                            ::testing::Values(Input::arrowClick, Input::arrowKey)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Input::arrowClick ? "_by_click"
                                                                                  : "_by_key");
                         });

using Counters = WindowTest;

TEST_F(Counters, up_at_20_reported_as_20_raises_no_event) {
    form->upravMriezku(20, 5);
    recordCounterEvents();
    QTest::mouseClick(form->UpDownR->upArrow(), Qt::LeftButton);
    form->pocR->setFocus();
    QTest::keyClick(form->pocR, Qt::Key_Up);
    EXPECT_EQ(form->pocR->text(), "20");
    EXPECT_TRUE(rowEvents.empty());
    EXPECT_EQ(form->StringGrid1->RowCount(), 21);
}

TEST_F(Counters, rows_hidden_by_a_step_down_show_their_texts_again) {
    recordCounterEvents();
    for (int c = 0; c <= 5; ++c) {
        form->StringGrid1->setCell(static_cast<std::uint8_t>(c), 5, QString::number(c + 10));
    }
    const QStringList row5 = sheetRow(*form, 5);
    QTest::mouseClick(form->UpDownR->downArrow(), Qt::LeftButton);
    QTest::mouseClick(form->UpDownR->downArrow(), Qt::LeftButton);
    EXPECT_EQ(form->StringGrid1->RowCount(), 4);
    EXPECT_EQ(form->StringGrid1->model()->rowCount(), 3);
    QTest::mouseClick(form->UpDownR->upArrow(), Qt::LeftButton);
    QTest::mouseClick(form->UpDownR->upArrow(), Qt::LeftButton);
    EXPECT_EQ(form->StringGrid1->RowCount(), 6);
    EXPECT_EQ(sheetRow(*form, 5), row5);
    EXPECT_EQ(form->StringGrid1->model()->index(4, 0).data().toString(), "10");
    EXPECT_EQ(rowEvents, std::vector<TUDBtnType>({btPrev, btPrev, btNext, btNext}));
}

TEST_F(Counters, a_column_step_moves_the_b_header_and_keeps_hidden_texts) {
    recordCounterEvents();
    form->StringGrid1->setCell(5, 1, "7");
    QTest::mouseClick(form->UpDownS->upArrow(), Qt::LeftButton);
    EXPECT_EQ(form->PocS->text(), "6");
    EXPECT_EQ(form->StringGrid1->ColCount(), 7);
    EXPECT_EQ(sheetRow(*form, 0), QStringList({"x1", "x2", "x3", "x4", "x5", "x6", "b"}));
    form->StringGrid1->setCell(6, 1, "9");
    QTest::mouseClick(form->UpDownS->downArrow(), Qt::LeftButton);
    EXPECT_EQ(form->StringGrid1->ColCount(), 6);
    EXPECT_EQ(sheetRow(*form, 0), QStringList({"x1", "x2", "x3", "x4", "x5", "b"}));
    // The hidden header keeps the "b" it had; its equation text survives too.
    EXPECT_EQ(form->StringGrid1->cell(6, 0), "b");
    EXPECT_EQ(form->StringGrid1->cell(6, 1), "9");
    QTest::mouseClick(form->UpDownS->upArrow(), Qt::LeftButton);
    EXPECT_EQ(form->StringGrid1->cell(6, 1), "9");
    EXPECT_EQ(form->StringGrid1->cell(5, 1), "7");
    EXPECT_EQ(sheetRow(*form, 0), QStringList({"x1", "x2", "x3", "x4", "x5", "x6", "b"}));
    EXPECT_EQ(columnEvents, std::vector<TUDBtnType>({btNext, btPrev, btNext}));
    EXPECT_TRUE(rowEvents.empty());
}

TEST_F(Counters, holding_an_arrow_repeats_the_step) {
    recordCounterEvents();
    QTest::mousePress(form->UpDownR->upArrow(), Qt::LeftButton);
    // The checks below say how far the held arrow got, whether or not it reached 9 in time.
    static_cast<void>(QTest::qWaitFor([this] { return form->pocR->text().toInt() >= 9; }));
    QTest::mouseRelease(form->UpDownR->upArrow(), Qt::LeftButton);
    const int reached = form->pocR->text().toInt();
    EXPECT_GE(reached, 9);
    EXPECT_EQ(form->StringGrid1->RowCount(), reached + 1);
    EXPECT_EQ(rowEvents, std::vector<TUDBtnType>(static_cast<std::size_t>(reached - 5), btNext));
}

TEST_F(Counters, typing_alone_changes_neither_the_sheet_nor_the_counter) {
    recordCounterEvents();
    form->pocR->setFocus();
    form->pocR->selectAll();
    QTest::keyClicks(form->pocR, "9");
    EXPECT_EQ(form->pocR->text(), "9");
    EXPECT_EQ(form->UpDownR->lastPosition(), 5);
    EXPECT_EQ(form->StringGrid1->RowCount(), 6);
    EXPECT_TRUE(rowEvents.empty());
    // Only the end of the typing counts it, here the focus moving on to the other box.
    form->PocS->setFocus();
    form->PocS->selectAll();
    QTest::keyClicks(form->PocS, "3");
    EXPECT_EQ(form->pocR->text(), "9");
    EXPECT_EQ(form->PocS->text(), "3");
    EXPECT_EQ(form->StringGrid1->RowCount(), 10);
    EXPECT_EQ(form->StringGrid1->ColCount(), 6);
    EXPECT_EQ(rowEvents, std::vector<TUDBtnType>{btNext});
    EXPECT_TRUE(columnEvents.empty());
}

struct SizingCase {
    const char* name;
    int rows;
    int columns;
    QString shownRows;
    QString shownColumns;
    int sheetRows;
    QStringList headers;
};

TEST_F(Counters, upravMriezku_sizes_the_sheet_from_the_clamped_counters) {
    const SizingCase cases[] = {
        {"three_by_five", 3, 5, "3", "5", 4, {"x1", "x2", "x3", "x4", "x5", "b"}},
        {"thirty_by_one", 30, 1, "20", "2", 21, {"x1", "x2", "b"}},
        {"zero_by_zero", 0, 0, "2", "2", 3, {"x1", "x2", "b"}},
        {"twenty_by_twenty", 20, 20, "20", "20", 21,
         [] {
             QStringList h;
             for (int i = 1; i <= 20; ++i) {
                 h << QStringLiteral("x%1").arg(i);
             }
             return h << "b";
         }()},
    };
    for (const SizingCase& c : cases) {
        SCOPED_TRACE(c.name);
        form->upravMriezku(static_cast<std::uint8_t>(c.rows), static_cast<std::uint8_t>(c.columns));
        EXPECT_EQ(form->pocR->text(), c.shownRows);
        EXPECT_EQ(form->PocS->text(), c.shownColumns);
        EXPECT_EQ(form->StringGrid1->RowCount(), c.sheetRows);
        EXPECT_EQ(form->StringGrid1->ColCount(), c.headers.size());
        EXPECT_EQ(sheetRow(*form, 0), c.headers);
    }
}

TEST_F(Counters, a_resize_moves_the_current_cell_inside_and_shrinks_the_selection_to_it) {
    form->upravMriezku(10, 10);
    app::TStringGrid& grid = *form->StringGrid1;
    grid.setCurrentIndex(grid.model()->index(8, 9));
    grid.selectionModel()->select(
        QItemSelection(grid.model()->index(5, 5), grid.model()->index(8, 9)),
        QItemSelectionModel::Select);
    form->upravMriezku(3, 4);
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(2, 4));
    EXPECT_EQ(grid.selectionModel()->selectedIndexes(), QModelIndexList{grid.currentIndex()});
}

} // namespace
