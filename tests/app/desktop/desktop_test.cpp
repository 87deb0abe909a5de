/*
 * Covers the ways a saved system reaches the window besides the Open dialog: a file named on the
 * command line through app::loadFileArgument, and URLs dropped on the form, a count box or the
 * sheet. The tests expect these loads to run later, from the event loop, so they wait until the
 * result list is reset to its heading before checking the counters and the sheet. Other tests read
 * the folder that the real Open dialog shows after loads, check which argument app::fileArgument
 * picks, and check the program's icon and desktop entry name.
 */
#include "app/desktop/desktop_files.h"
#include "app/vcl/tbutton.h"
#include "app/vcl/tfiledialog.h"
#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/window/tform1.h"
#include "support/dialog_answer.h"
#include "support/example_system.h"
#include "support/temporary_folder.h"
#include "support/test_names.h"
#include "window/window_fixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QtTest/QTest>

#include <optional>
#include <string>
#include <string_view>

namespace {

const std::string twoEquations("2 2\n1 2 3\n4 5 6\n");

// Resolves links and relative parts, so the dialog's folder and the test's folder compare equal as
// text.
QString canonical(const QString& folder) {
    return QFileInfo(folder).canonicalFilePath();
}

// Files that reach the window without its dialog, and where the dialog starts afterwards.
class FromTheDesktop : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        folder.makeFolder("other");
        form->Memo1->addLine("earlier");
    }

    QString writeFile(const std::string& name, std::string_view bytes) const {
        return QString::fromStdString(folder.write(name, bytes));
    }
    QString pathIn(const std::string& name) const {
        return QString::fromStdString(folder.path(name));
    }

    // A load ends by resetting the result list, to which SetUp added a second line.
    bool waitForLoad() {
        // Waits up to 2000 ms, since the load runs only once queued events are processed.
        return QTest::qWaitFor([this] { return form->Memo1->lines() == QStringList{"Solution"}; },
                               2000);
    }

    // Opens the real dialog with "Open saved system" and cancels it at once, giving the folder
    // it showed.
    QString folderTheDialogOpensIn() {
        QString shown;
        // The real dialog blocks inside the click in its own modal loop; the timer, ticking every
        // 10 ms there, finds it as the active modal widget, notes its folder and rejects it. If no
        // dialog appears, shown stays empty.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &poll, [&shown] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                shown = canonical(dialog->directory().absolutePath());
                dialog->reject();
            }
        });
        poll.start(10);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        return shown;
    }

    test_support::TemporaryFolder folder;
};

TEST_F(FromTheDesktop, the_file_named_on_the_command_line_loads_once_the_event_loop_runs) {
    const QString path = writeFile("system.txt", test_support::exampleFile);
    app::loadFileArgument(*form, {"gauss-jordan", path});
    // Still the starting count, because loadFileArgument returned before loading the file.
    EXPECT_EQ(form->pocR->text(), "5") << "loaded before the window's events ran";
    ASSERT_TRUE(waitForLoad());
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.toStdString());
    EXPECT_EQ(form->pocR->text(), "3");
    EXPECT_EQ(form->PocS->text(), "3");
    EXPECT_EQ(sheetRow(*form, 1), exampleRow(1));
    EXPECT_EQ(sheetRow(*form, 3), exampleRow(3));
}

TEST_F(FromTheDesktop, a_missing_file_on_the_command_line_shows_its_error_and_the_program_goes_on) {
    app::loadFileArgument(*form, {"gauss-jordan", pathIn("missing.txt")});
    // The error box too appears only once events run.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !boxes.empty(); }, 2000));
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].text, "File not found.");
    EXPECT_EQ(boxes[0].icon, app::BoxIcon::Stop);
    EXPECT_EQ(form->pocR->text(), "5");
    EXPECT_EQ(form->Memo1->lines(), QStringList({"Solution", "earlier"}));

    // The window still takes commands.
    EXPECT_TRUE(form->isVisible());
    test_support::answerWithFile(*form->OpenDialog1, folder, "system.txt", twoEquations);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    // A count of 2 shows that the two-equation file loaded after the failed one.
    EXPECT_EQ(form->pocR->text(), "2");
    EXPECT_EQ(boxes.size(), 1U);
}

TEST_F(FromTheDesktop, without_an_argument_nothing_is_loaded) {
    app::loadFileArgument(*form, {"gauss-jordan"});
    // Runs queued work, so a load scheduled by mistake would show before the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form->Memo1->lines(), QStringList({"Solution", "earlier"}));
}

TEST(FileArgument, is_the_first_argument_after_the_program_name) {
    const struct {
        const char* name;
        QStringList arguments;
        std::optional<QString> file;
    } cases[] = {
        {"no_arguments_at_all", {}, std::nullopt},
        {"only_the_program", {"gauss-jordan"}, std::nullopt},
        {"one_file", {"gauss-jordan", "a.txt"}, "a.txt"},
        {"later_files_ignored", {"gauss-jordan", "a.txt", "b.txt"}, "a.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the second argument counts, and a list without one gives no file.
        EXPECT_EQ(app::fileArgument(c.arguments), c.file);
    }
}

enum class DropOn { Form, CountEdit, Sheet };

struct Drop {
    const char* name;
    // "first" and "second" are files the test writes (three and two equations); anything else
    // is a URL as it stands.
    QStringList items;
    DropOn target;
    bool loads; // the three equations of "first"
};

void PrintTo(const Drop& drop, std::ostream* out) {
    *out << drop.name;
}

class DroppedFile : public FromTheDesktop, public ::testing::WithParamInterface<Drop> {
protected:
    QWidget* target(DropOn on) const {
        switch (on) {
        case DropOn::CountEdit:
            return form->pocR;
        case DropOn::Sheet:
            // Drag and drop events for an item view go to its viewport, not to the view itself.
            return form->StringGrid1->viewport();
        case DropOn::Form:
            break;
        }
        // Reached for DropOn::Form, after the switch.
        return form.get();
    }

    // Sends what a drag from a file manager delivers: enter, then drop; says whether each was
    // accepted.
    std::pair<bool, bool> drop(QWidget* on, const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        const QPoint middle = on->rect().center();
        QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Each event is marked unaccepted before sending, so isAccepted afterwards reports only
        // what the receiver decided.
        enter.setAccepted(false);
        QApplication::sendEvent(on, &enter);
        QDropEvent dropped(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        dropped.setAccepted(false);
        QApplication::sendEvent(on, &dropped);
        return {enter.isAccepted(), dropped.isAccepted()};
    }
};

TEST_P(DroppedFile, loads_the_first_local_file_and_ignores_everything_else) {
    const Drop& c = GetParam();
    QList<QUrl> urls;
    for (const QString& item : c.items) {
        if (item == "first") {
            urls << QUrl::fromLocalFile(writeFile("first.txt", test_support::exampleFile));
        } else if (item == "second") {
            urls << QUrl::fromLocalFile(writeFile("second.txt", twoEquations));
        } else {
            // Web addresses stay as given instead of becoming local files.
            urls << QUrl(item);
        }
    }
    const auto [entered, dropped] = drop(target(c.target), urls);
    // A drag must be accepted only when a local file is among the URLs, and then the first such
    // file loads.
    EXPECT_EQ(entered, c.loads);
    EXPECT_EQ(dropped, c.loads);
    if (c.loads) {
        ASSERT_TRUE(waitForLoad());
        EXPECT_EQ(form->pocR->text(), "3");
        EXPECT_EQ(sheetRow(*form, 1), exampleRow(1));
    } else {
        // Lets any queued load run, so a drop that should load nothing is seen to load nothing.
        QCoreApplication::processEvents();
        EXPECT_EQ(form->Memo1->lines(), QStringList({"Solution", "earlier"}));
        EXPECT_EQ(form->pocR->text(), "5");
    }
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DroppedFile,
    ::testing::Values(
        Drop{"a_file_on_the_form", {"first"}, DropOn::Form, true},
        Drop{"a_file_on_a_count_edit_box", {"first"}, DropOn::CountEdit, true},
        Drop{"a_file_on_the_sheet", {"first"}, DropOn::Sheet, true},
        Drop{"only_the_first_of_two_files", {"first", "second"}, DropOn::Form, true},
        Drop{"a_web_address_before_a_file",
             {"https://example.org/system.txt", "first"},
             DropOn::Form,
             true},
        Drop{"only_a_web_address", {"https://example.org/system.txt"}, DropOn::Form, false},
        Drop{"only_a_web_address_on_an_edit_box",
             {"https://example.org/system.txt"},
             DropOn::CountEdit,
             false}),
    test_names::byName);

TEST_F(FromTheDesktop, the_open_dialog_starts_in_the_folder_of_the_last_file_opened) {
    // An empty name gives the temporary folder itself, where system.txt is written.
    const QString first = pathIn("");
    const QString other = pathIn("other");

    app::loadFileArgument(*form,
                          {"gauss-jordan", writeFile("system.txt", test_support::exampleFile)});
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(folderTheDialogOpensIn(), canonical(first));

    // A name that opens no file leaves the folder where it was.
    app::loadFileArgument(*form, {"gauss-jordan", other + "/missing.txt"});
    // The box shows that the failed load has run before the dialog's folder is read.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !boxes.empty(); }, 2000));
    EXPECT_EQ(folderTheDialogOpensIn(), canonical(first));

    // A file chosen in the dialog itself moves it too.
    const QString chosen = writeFile("other/chosen.txt", twoEquations);
    // answerWith returns the runner it replaced, the real dialog, which is set back before
    // folderTheDialogOpensIn so that the helper meets a real QFileDialog.
    const app::TFileDialog::Runner real = test_support::answerWith(*form->OpenDialog1, chosen);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(form->pocR->text(), "2");
    form->OpenDialog1->setRunner(real);
    EXPECT_EQ(folderTheDialogOpensIn(), canonical(other));
}

TEST_F(FromTheDesktop, the_program_carries_its_icon_and_its_desktop_entry_name) {
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    // The icon must offer both the 48 and the 256 pixel sizes.
    EXPECT_TRUE(sizes.contains(QSize(48, 48)));
    EXPECT_TRUE(sizes.contains(QSize(256, 256)));
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_EQ(QGuiApplication::desktopFileName(), "gauss-jordan");
}

} // namespace
