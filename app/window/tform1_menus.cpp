// The window's keys, the buttons' tooltips that name them and the context menus, all from the
// key table (command_keys.h). A key and its menu entry run the same command through run, so they
// can never do different things.

#include "app/commands/clear.h"
#include "app/commands/clipboard.h"
#include "app/practice/practice_window.h"
#include "app/sheet/clipboard_block.h"
#include "app/steps/steps_window.h"
#include "app/undo/undo_keys.h"
#include "app/undo/window_history.h"
#include "app/vcl/tapplication.h"
#include "app/vcl/tbutton.h"
#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/window/command_keys.h"
#include "app/window/tform1.h"

#include <QAction>
#include <QMenu>

namespace app {

namespace {

// The key text of an entry only names the row's first key, which the window binds; the entry
// runs the command itself.
void addEntry(QMenu& menu, TForm1& window, Command command) {
    const CommandKey& row = commandKey(command);
    QAction* action = menu.addAction(QString::fromUtf8(row.menuEntry));
    action->setShortcut(keysOf(row).value(0));
    action->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(action, &QAction::triggered, &menu,
                     [&window, command] { window.run(command); });
}

void popUp(QMenu* menu, QWidget& widget, const QPoint& position) {
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(widget.mapToGlobal(position));
}

} // namespace

void TForm1::bindCommandKeys() {
    app::bindCommandKeys(*this, *StringGrid1, [this](Command command) { run(command); });
    Button1->setToolTip(tipOf(Command::open));
    // Beneath what "Solve the system" does and its own keys, the key of the steps it works.
    Button3->setToolTip(tipOf(Command::solve) + u'\n' + tipOf(Command::showSteps));
    Button4->setToolTip(QStringLiteral("Empty every equation cell and the result list"));
}

void TForm1::run(Command command) {
    // A command on the sheet's range ends a counter's run as it is asked for, also one that never
    // reaches the history (a copy, a paste with nothing to paste, a refused paste as a system).
    // Open and Solve end it inside the history, after applying a count still being typed, which
    // is one more change of that run; the Steps window changes nothing, so a run goes on across it.
    if (onSheetRange(command)) {
        history_->endCounterRun();
    }
    switch (command) {
    case Command::open:
        Button1->click();
        break;
    case Command::solve:
        Button3->click();
        break;
    case Command::showSteps:
        showSteps();
        break;
    case Command::practice:
        showPractice();
        break;
    case Command::undo:
    case Command::redo:
        undoFromKey(*history_, command == Command::redo);
        break;
    case Command::copy:
        copySelectionToClipboard(*StringGrid1);
        break;
    case Command::cut:
        TApplication::runHandler([this] { cutSelection(parts()); });
        break;
    case Command::paste:
        TApplication::runHandler([this] { pasteIntoSheet(parts()); });
        break;
    case Command::pasteAsSystem:
        TApplication::runHandler([this] { pasteAsSystem(parts()); });
        break;
    case Command::empty:
        TApplication::runHandler([this] { deleteSelection(parts()); });
        break;
    }
}

void TForm1::connectMenus() {
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { popUp(resultListMenu(), *Memo1, position); });
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StringGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { popUp(sheetMenu(), *StringGrid1, position); });
}

QMenu* TForm1::resultListMenu() {
    QMenu* menu = Memo1->createStandardContextMenu();
    menu->addSeparator();
    addEntry(*menu, *this, Command::showSteps);
    addEntry(*menu, *this, Command::practice);
    return menu;
}

QMenu* TForm1::sheetMenu() {
    auto* menu = new QMenu(StringGrid1);
    for (const Command command :
         {Command::copy, Command::cut, Command::paste, Command::pasteAsSystem, Command::empty}) {
        addEntry(*menu, *this, command);
    }
    menu->addSeparator();
    addEntry(*menu, *this, Command::showSteps);
    addEntry(*menu, *this, Command::practice);
    return menu;
}

void TForm1::showSteps() {
    // The steps window tells whether the sheet has changed since the Solve it shows, so what is
    // still being typed counts first.
    history_->endTyping();
    Steps->open();
}

void TForm1::showPractice() {
    Practice->open();
}

} // namespace app
