/*
 * Gives each test a fresh 499 by 324 form, shown and active, and destroys it before GuiTest tears
 * down.
 */
#include "form_fixture.h"

void FormTest::SetUp() {
    GuiTest::SetUp();
    form = std::make_unique<app::TForm>();
    form->setClientSize(499, 324);
    showActive(*form);
}

void FormTest::TearDown() {
    form.reset();
    GuiTest::TearDown();
}
