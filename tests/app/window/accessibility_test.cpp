/*
 * Checks that the four arrow buttons of the row and column counters each report, through Qt's
 * accessibility interface, the button role and a name saying which count they raise or lower. A
 * table pairs each arrow with its expected name, and SCOPED_TRACE tags any failure with that name.
 */
#include "app/vcl/tupdown.h"
#include "app/window/tform1.h"
#include "window/window_fixture.h"

#include <QAccessible>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

using Accessibility = WindowTest;

TEST_F(Accessibility, the_counters_arrows_are_named_for_what_they_do) {
    const struct {
        QToolButton* arrow;
        const char* name;
    } arrows[] = {
        {form->UpDownR->upArrow(), "Increase number of rows"},
        {form->UpDownR->downArrow(), "Decrease number of rows"},
        {form->UpDownS->upArrow(), "Increase number of columns"},
        {form->UpDownS->downArrow(), "Decrease number of columns"},
    };
    for (const auto& a : arrows) {
        SCOPED_TRACE(a.name);
        // The interface can be null, so ASSERT_NE ends this check before text() or role() is
        // called on it.
        QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(a.arrow);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->text(QAccessible::Name), a.name);
        EXPECT_EQ(seen->role(), QAccessible::Button);
    }
}

} // namespace
