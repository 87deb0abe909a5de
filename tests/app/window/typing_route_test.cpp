#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/window/tform1.h"
#include "support/example_system.h"
#include "window/window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

#include <string_view>

namespace {

// Sends keys to whatever has the focus, as a keyboard does, and counts every one of them.
class Keyboard {
public:
    void press(QKeyCombination keys) {
        QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
        ++count_;
    }
    void press(Qt::Key key, int times) {
        for (int i = 0; i < times; ++i) {
            press(QKeyCombination(key));
        }
    }
    void type(std::string_view text) {
        for (const char c : text) {
            QTest::keyClick(QApplication::focusWidget(), c);
            ++count_;
        }
    }
    int count() const { return count_; }

private:
    int count_ = 0;
};

using TypingRoute = WindowTest;

// The 3 by 3 example entered from a freshly started window the way a new user would: to the
// row count, its count, the column count, its count, back to the sheet, then each cell's text
// followed by Enter.
TEST_F(TypingRoute, enters_the_example_in_at_most_40_keystrokes_and_solves_it) {
    ASSERT_EQ(QApplication::focusWidget(), form->StringGrid1) << "the window opens elsewhere";
    Keyboard keyboard;
    keyboard.press(Qt::Key_Tab, 3);
    ASSERT_EQ(QApplication::focusWidget(), form->pocR);
    keyboard.type("3");
    keyboard.press(Qt::Key_Tab, 1);
    ASSERT_EQ(QApplication::focusWidget(), form->PocS);
    keyboard.type("3");
    keyboard.press(Qt::Key_Tab, 3); // past "Solve the system" and the result list
    ASSERT_EQ(QApplication::focusWidget(), form->StringGrid1);
    EXPECT_EQ(form->StringGrid1->currentIndex(), form->StringGrid1->model()->index(0, 0));
    for (const auto& row : test_support::exampleRows) {
        for (const char* cell : row) {
            keyboard.type(cell);
            keyboard.press(Qt::Key_Return, 1);
        }
    }
    const int keystrokes = keyboard.count();
    std::cout << "keystrokes before Ctrl+Return: " << keystrokes << '\n';
    RecordProperty("keystrokes", keystrokes);
    EXPECT_LE(keystrokes, 40);

    EXPECT_EQ(form->pocR->text(), "3");
    EXPECT_EQ(form->PocS->text(), "3");
    EXPECT_EQ(form->StringGrid1->RowCount(), 4);
    EXPECT_EQ(form->StringGrid1->ColCount(), 4);
    EXPECT_EQ(sheetRow(*form, 0), QStringList({"x1", "x2", "x3", "b"}));
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(sheetRow(*form, r), exampleRow(r));
    }
    keyboard.press(Qt::CTRL | Qt::Key_Return);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.toStdString());
    EXPECT_EQ(form->Memo1->lines(), exampleResultLines());
}

} // namespace
