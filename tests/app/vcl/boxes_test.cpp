/*
 * Exercises the message box, the error box shown for a failing handler and the open dialog. Most
 * tests swap the box runner with setBoxRunner, which returns the runner it replaces so a helper
 * can put it back afterwards. A runner either records the box into the fixture's boxes list or
 * runs the real modal loop and closes the box with a key sent from a timer. Geometry and
 * text-layout measurements are taken while the box is open, because only then is it laid out and
 * shown.
 */
#include "app/vcl/tapplication.h"
#include "app/vcl/tbutton.h"
#include "app/vcl/tfiledialog.h"
#include "app/vcl/tmessageform.h"
#include "form_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QtTest/QTest>

#include <stdexcept>

namespace {

using Boxes = FormTest;
using Accessibility = FormTest;

TEST_F(Boxes, the_message_box_has_one_default_ok_no_icon_and_the_application_title) {
    app::TMessageForm box(nullptr, app::Application->Title(), "Infinity of solutions",
                          app::BoxIcon::None);
    EXPECT_EQ(box.windowTitle(), app::Application->Title());
    EXPECT_EQ(box.text(), "Infinity of solutions");
    // This mode lets a run with no word break wrap anywhere, which the one-word cases further down
    // depend on.
    EXPECT_EQ(box.textView()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    EXPECT_TRUE(box.textView()->isReadOnly());
    EXPECT_LE(box.textView()->width(), QGuiApplication::primaryScreen()->geometry().width() / 2);
    EXPECT_EQ(box.findChildren<QPushButton*>().size(), 1);
    EXPECT_EQ(box.okButton()->text(), "OK");
    EXPECT_TRUE(box.okButton()->isDefault());
    EXPECT_EQ(box.findChild<QLabel*>("icon"), nullptr);
    EXPECT_TRUE(box.isModal());
}

TEST_F(Boxes, a_long_message_wraps_within_half_the_screen) {
    const QString text = QString("A long message that goes on. ").repeated(40);
    app::TMessageForm box(nullptr, "t", text, app::BoxIcon::None);
    box.adjustSize();
    const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
    EXPECT_LE(box.textView()->width(), half);
    // A height above two font lines shows that the long text was wrapped rather than widened past
    // the half-screen bound.
    EXPECT_GT(box.textView()->height(), box.textView()->fontMetrics().height() * 2);
}

// Runs the real modal loop and lets a key close the box, recording where the box stood.
struct LiveBox {
    QRect geometry;
    QSize minimum;
    QSize maximum;
    bool closed = false;
};

// Returns what the timer saw inside the modal loop; the text goes through ShowMessage, so it gets
// the same box and runner path as the program.
LiveBox showLive(const QString& text, Qt::Key key) {
    LiveBox seen;
    const app::BoxRunner recorder = app::setBoxRunner([&seen, key](app::TMessageForm& box) {
        // The timer is armed before exec and is a child of the box, so it fires inside the modal
        // loop once the box is up. It reads the geometry and then sends the key that should end
        // exec.
        QTimer::singleShot(50, &box, [&seen, &box, key] {
            seen.geometry = box.frameGeometry();
            seen.minimum = box.minimumSize();
            seen.maximum = box.maximumSize();
            QTest::keyClick(&box, key);
        });
        box.exec();
        // Reached only after exec returns, so closed tells that the key really ended the loop.
        seen.closed = true;
    });
    app::ShowMessage(text);
    // Puts back the runner that was in place before, so later tests see the fixture's own runner.
    app::setBoxRunner(recorder);
    return seen;
}

TEST_F(Boxes, enter_and_escape_both_close_the_box_which_opens_centred_and_fixed) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        const LiveBox seen = showLive("Closing by key", key);
        EXPECT_TRUE(seen.closed);
        // Equal minimum and maximum sizes mean the box cannot be resized.
        EXPECT_EQ(seen.minimum, seen.maximum) << "the box can be resized";
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // The frame's centre must lie within 4 pixels, by Manhattan distance, of the centre of the
        // screen's available area.
        EXPECT_LE((seen.geometry.center() - centre).manhattanLength(), 4);
    }
}

struct LongText {
    const char* name;
    QString text;
    bool wraps;   // its first line is wider than half the screen
    bool scrolls; // taller than the screen can show, so it scrolls inside the box
};

// Makes gtest print only the case name for a parameter, instead of a text that may run to 30000
// characters.
void PrintTo(const LongText& text, std::ostream* out) {
    *out << text.name;
}

// Where a box stood while it was open, and what its text view held then.
struct ShownBox {
    QRect frame;
    QRect button;
    QString shown;
    int textWidth = 0;
    int firstBlockLines = 0;
    int scrollRange = 0;
};

ShownBox showAndMeasure(const QString& text) {
    ShownBox seen;
    const app::BoxRunner recorder = app::setBoxRunner([&seen](app::TMessageForm& box) {
        QTimer::singleShot(50, &box, [&seen, &box] {
            seen.frame = box.frameGeometry();
            // The button's rectangle is mapped to global coordinates so it can be compared with
            // the frame geometry, which is global too.
            seen.button = QRect(box.okButton()->mapToGlobal(QPoint()), box.okButton()->size());
            const QTextEdit& view = *box.textView();
            seen.shown = view.toPlainText();
            seen.textWidth = view.width();
            // More than one layout line in the first block means the first paragraph was wrapped.
            seen.firstBlockLines = view.document()->firstBlock().layout()->lineCount();
            // A vertical scroll range above zero means the text is taller than the view and
            // scrolls inside the box.
            seen.scrollRange = view.verticalScrollBar()->maximum();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        box.exec();
    });
    app::ShowMessage(text);
    app::setBoxRunner(recorder);
    return seen;
}

class TooLongForTheScreen : public FormTest, public ::testing::WithParamInterface<LongText> {};

// The box stays on the screen with its button in reach, and its text is the whole message:
// wrapped within half the screen's width, inside a word if need be, and scrolled when tall.
TEST_P(TooLongForTheScreen, the_box_fits_the_screen_and_shows_the_whole_text) {
    const ShownBox seen = showAndMeasure(GetParam().text);
    const QScreen& screen = *QGuiApplication::primaryScreen();
    EXPECT_TRUE(screen.availableGeometry().contains(seen.frame)) << seen.frame.height();
    EXPECT_TRUE(seen.frame.contains(seen.button));
    EXPECT_EQ(seen.shown, GetParam().text);
    EXPECT_LE(seen.textWidth, screen.geometry().width() / 2);
    EXPECT_EQ(seen.firstBlockLines > 1, GetParam().wraps);
    EXPECT_EQ(seen.scrollRange > 0, GetParam().scrolls);
}

// The last argument names each instance after its name field, so failures read as, for example,
// Texts/TooLongForTheScreen.a_thousand_lines.
INSTANTIATE_TEST_SUITE_P(
    Texts, TooLongForTheScreen,
    ::testing::Values(
        LongText{"one_word_of_30000_characters", QString(30000, u'7'), true, true},
        LongText{"30000_characters_with_spaces", QString("12345 ").repeated(5000), true, true},
        LongText{"a_word_longer_than_a_line", QString(300, u'x'), true, false},
        LongText{"a_thousand_lines", QString("a line\n").repeated(1000), false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A handler that fails the way a command does.
void failWith(const char* message) {
    throw std::runtime_error(message);
}

TEST_F(Boxes, a_failing_handler_is_shown_in_the_error_box_and_the_program_goes_on) {
    // The form owns the button, so it is destroyed with the form in TearDown.
    auto* button = new app::TButton("Fail", form.get());
    button->setGeometry(0, 300, 40, 20);
    button->show();
    int clicks = 0;
    button->OnClick = [&clicks](app::TObject* sender) {
        ++clicks;
        // A control that holds the mouse when the command fails must let go of it.
        static_cast<QWidget*>(sender)->grabMouse();
        failWith("Floating point overflow");
    };
    QWidget* grabberWhenShown = button;
    // This runner only records the box, so no modal loop runs and the click returns at once.
    app::setBoxRunner([this, &grabberWhenShown](app::TMessageForm& box) {
        grabberWhenShown = QWidget::mouseGrabber();
        boxes.push_back({box.windowTitle(), box.text(), box.icon(), box.parentWidget()});
    });
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1U);
    // The box shows the exception's message with a full stop added.
    EXPECT_EQ(boxes[0].text, "Floating point overflow.");
    EXPECT_EQ(boxes[0].icon, app::BoxIcon::Stop);
    // The box's parent is the form that holds the failing button.
    EXPECT_EQ(boxes[0].owner, form.get());
    EXPECT_EQ(boxes[0].caption, app::Application->Title());
    EXPECT_EQ(grabberWhenShown, nullptr);
    // A second click reaching the handler, and a second box being recorded, shows that the first
    // exception did not end the program.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(boxes.size(), 2U);
}

class Throwing : public QObject {
protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            failWith("raised outside any handler");
        }
        return QObject::event(event);
    }
};

TEST_F(Boxes, an_exception_that_reaches_the_application_object_is_shown_too) {
    Throwing receiver;
    QEvent event(QEvent::User);
    // sendEvent delivers the event synchronously, so the throw inside event() happens within this
    // call and the box is recorded before the call returns.
    QCoreApplication::sendEvent(&receiver, &event);
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].text, "raised outside any handler.");
    EXPECT_EQ(boxes[0].icon, app::BoxIcon::Stop);
}

// The runner stands in for the system dialog: it gets the parent widget and returns the chosen
// path, or nothing when the dialog is cancelled.
TEST_F(Boxes, the_open_dialog_reports_the_answer_of_its_runner) {
    app::TOpenDialog dialog(form.get());
    QWidget* owner = nullptr;
    dialog.setRunner([&owner](QWidget* parent) {
        owner = parent;
        return std::optional<QString>("/tmp/system.txt");
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), "/tmp/system.txt");
    EXPECT_EQ(owner, form.get());
    dialog.setRunner([](QWidget*) { return std::optional<QString>(); });
    // An empty answer makes Execute report false and leaves FileName at the last chosen path.
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), "/tmp/system.txt");
}

// Checked both with no icon and with the stop icon, so the accessible role and texts do not depend
// on the icon.
TEST_F(Accessibility, a_box_is_an_alert_whose_description_is_its_text) {
    for (const app::BoxIcon icon : {app::BoxIcon::None, app::BoxIcon::Stop}) {
        SCOPED_TRACE(static_cast<int>(icon));
        app::TMessageForm box(form.get(), "caption", "Invalid numeric input.", icon);
        QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(&box);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->role(), QAccessible::AlertMessage);
        EXPECT_EQ(seen->text(QAccessible::Name), "caption");
        EXPECT_EQ(seen->text(QAccessible::Description), "Invalid numeric input.");
    }
}

} // namespace
