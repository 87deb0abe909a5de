/*
 * Drives the window's "Open saved system" command end to end: each test primes OpenDialog1 so that
 * clicking Button1 receives a file written into a temporary folder, another path, or a cancel.
 * Loads are checked through the counters, the sheet and the result list, and a later Solve click
 * shows that the loaded system solves like the typed example. Failing files are checked by
 * comparing a snapshot of the whole window taken before the click with one taken after, beside the
 * single Stop box.
 */
#include "app/vcl/tapplication.h"
#include "app/vcl/tbutton.h"
#include "app/vcl/tfiledialog.h"
#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/vcl/tupdown.h"
#include "app/window/tform1.h"
#include "engine/number_text.h"
#include "support/decimal_separator_guard.h"
#include "support/dialog_answer.h"
#include "support/temporary_folder.h"
#include "support/test_names.h"
#include "window/window_fixture.h"

#include <QLineEdit>
#include <QtTest/QTest>

#include <optional>
#include <utility>

namespace {

// "Open saved system" through the window: the dialog answers with a file the test wrote.
class OpenSavedSystem : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A second line lets each test tell a reset result list, holding only "Solution", from one
        // the command left alone.
        form->Memo1->addLine("earlier");
    }

    void clickOpenAnsweringWithFile(const QByteArray& bytes) {
        test_support::answerWithFile(*form->OpenDialog1, folder, "system.txt", bytes.toStdString());
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    }

    void clickOpenAnswering(std::optional<QString> answer) {
        // std::nullopt makes the dialog report a cancel; a path answers with that name as given.
        test_support::answerWith(*form->OpenDialog1, std::move(answer));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    }

    test_support::TemporaryFolder folder;
};

TEST_F(OpenSavedSystem, loads_the_file_into_the_counters_and_the_sheet) {
    clickOpenAnsweringWithFile(exampleFileBytes());
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.toStdString());
    EXPECT_EQ(form->pocR->text(), "3");
    EXPECT_EQ(form->PocS->text(), "3");
    EXPECT_EQ(form->StringGrid1->RowCount(), 4);
    EXPECT_EQ(form->StringGrid1->ColCount(), 4);
    EXPECT_EQ(sheetRow(*form, 0), QStringList({"x1", "x2", "x3", "b"}));
    EXPECT_EQ(sheetRow(*form, 1), exampleRow(1));
    EXPECT_EQ(sheetRow(*form, 2), exampleRow(2));
    EXPECT_EQ(sheetRow(*form, 3), exampleRow(3));
    EXPECT_EQ(form->Memo1->lines(), QStringList{"Solution"});

    // What was loaded solves like what was typed.
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    EXPECT_EQ(form->Memo1->lines(), exampleResultLines());
}

TEST_F(OpenSavedSystem, writes_values_with_the_users_decimal_symbol) {
    {
        // The guard covers only the load, and the sheet keeps what was written under the comma
        // afterwards. The file itself uses points, so 1.25e1 is read as 12.5 and shown as "12,5".
        const engine::testing::DecimalSeparatorGuard comma(',');
        clickOpenAnsweringWithFile("2 2\n0.5 1 2\n3 4 1.25e1\n");
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(sheetRow(*form, 1), QStringList({"0,5", "1", "2"}));
    EXPECT_EQ(sheetRow(*form, 2), QStringList({"3", "4", "12,5"}));
}

TEST_F(OpenSavedSystem, cancelling_only_resets_the_result_list) {
    form->StringGrid1->setCell(0, 1, "7");
    // Cancelling keeps the typed cell and the count of 5; only "earlier" leaves the list.
    clickOpenAnswering(std::nullopt);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form->Memo1->lines(), QStringList{"Solution"});
    EXPECT_EQ(form->pocR->text(), "5");
    EXPECT_EQ(form->StringGrid1->cell(0, 1), "7");
}

struct FailingFile {
    const char* name;
    std::optional<QByteArray> bytes; // nothing: the dialog names `unwritten` in the folder
    const char* shown;
    // With the empty default, folder.path names the temporary folder itself, which the "folder"
    // case tries to open.
    const char* unwritten = "";
};

void PrintTo(const FailingFile& file, std::ostream* out) {
    *out << file.name;
}

class OpenFailingFile : public OpenSavedSystem,
                        public ::testing::WithParamInterface<FailingFile> {};

// The error box shows the message with its full stop, and nothing else changes: not a cell, not
// a counter, not the sheet's size, not the result list.
TEST_P(OpenFailingFile, shows_the_error_and_changes_nothing) {
    const FailingFile& c = GetParam();
    fillEveryCell(*form);
    form->upravMriezku(4, 6);
    // Taken after fillEveryCell and upravMriezku(4, 6), so the comparison also covers contents
    // that a fresh window lacks.
    const WindowContents before = contentsOf(*form);
    if (c.bytes) {
        clickOpenAnsweringWithFile(*c.bytes);
    } else {
        clickOpenAnswering(QString::fromStdString(folder.path(c.unwritten)));
    }
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.shown));
    EXPECT_EQ(boxes[0].icon, app::BoxIcon::Stop);
    EXPECT_EQ(contentsOf(*form), before);
}

// The cases fail at different stages: opening the path, reading a value or a count, a value beyond
// a double's range such as 1e400, and counts outside 2 to 20.
const FailingFile failingFiles[] = {
    {"missing_file", std::nullopt, "File not found.", "missing.txt"},
    {"folder", std::nullopt, "File access denied.", ""},
    {"comma_in_a_value", QByteArray("2 2\n1 0,5 2\n3 4 5\n"), "Invalid numeric input."},
    {"bad_fifth_value", QByteArray("3 3\n2 1 -1 8\n-3 abc 2 -11\n-2 1 2 -3\n"),
     "Invalid numeric input."},
    {"bad_last_value", QByteArray("3 3\n2 1 -1 8\n-3 -1 2 -11\n-2 1 2 -3x\n"),
     "Invalid numeric input."},
    {"count_with_a_point", QByteArray("3.0 3\n"), "Invalid numeric input."},
    {"value_beyond_a_double", QByteArray("2 2\n1 1 2\n3 4 1e400\n"), "Floating point overflow."},
    {"counts_beyond_the_sheet", QByteArray("30 5\n"),
     "The file holds 30 equations in 5 variables; a saved system has 2 to 20 of each."},
};

INSTANTIATE_TEST_SUITE_P(Files, OpenFailingFile, ::testing::ValuesIn(failingFiles),
                         test_names::byName);

} // namespace
