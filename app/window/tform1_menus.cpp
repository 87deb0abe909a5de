// The window's context menus and the key that opens the steps. The sheet's menu offers the range
// commands its keys run, through the very signals the keys raise, so a menu entry and its key
// can never do different things.

#include "app/steps/steps_window.h"
#include "app/undo/window_history.h"
#include "app/vcl/tbutton.h"
#include "app/vcl/tmemo.h"
#include "app/vcl/tstringgrid.h"
#include "app/window/tform1.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>

#include <functional>

namespace app {

namespace {

// Key texts in a menu only name the keys; the keys themselves are bound elsewhere.
void addEntry(QMenu& menu, const QString& text, const QKeySequence& keys,
              const std::function<void()>& run) {
    QAction* action = menu.addAction(text);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(action, &QAction::triggered, &menu, run);
}

void popUp(QMenu* menu, QWidget& widget, const QPoint& position) {
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(widget.mapToGlobal(position));
}

QKeySequence showStepsKeys() {
    return {Qt::CTRL | Qt::Key_T};
}

} // namespace

void TForm1::connectMenus() {
    auto* keys = new QShortcut(showStepsKeys(), this);
    keys->setContext(Qt::WindowShortcut);
    connect(keys, &QShortcut::activated, this, &TForm1::showSteps);
    // Named from the key itself, beneath what "Solve the system" does and its own keys.
    Button3->setToolTip(Button3->toolTip() + u'\n' +
                        showStepsKeys().toString(QKeySequence::NativeText) +
                        QStringLiteral(" shows the steps of the elimination"));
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
    addEntry(*menu, QStringLiteral("Show the steps"), showStepsKeys(), [this] { showSteps(); });
    return menu;
}

QMenu* TForm1::sheetMenu() {
    auto* menu = new QMenu(StringGrid1);
    TStringGrid* grid = StringGrid1;
    addEntry(*menu, QStringLiteral("Copy"), QKeySequence::Copy,
             [grid] { Q_EMIT grid->copyRequested(); });
    addEntry(*menu, QStringLiteral("Cut"), QKeySequence::Cut,
             [grid] { Q_EMIT grid->cutRequested(); });
    addEntry(*menu, QStringLiteral("Paste"), QKeySequence::Paste,
             [grid] { Q_EMIT grid->pasteRequested(); });
    addEntry(*menu, QStringLiteral("Paste as a system"),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V),
             [grid] { Q_EMIT grid->pasteSystemRequested(); });
    addEntry(*menu, QStringLiteral("Delete"), QKeySequence::Delete,
             [grid] { Q_EMIT grid->emptyRequested(); });
    menu->addSeparator();
    addEntry(*menu, QStringLiteral("Show the steps"), showStepsKeys(), [this] { showSteps(); });
    return menu;
}

void TForm1::showSteps() {
    // The steps window tells whether the sheet has changed since the Solve it shows, so what is
    // still being typed counts first.
    history_->endTyping();
    Steps->open();
}

} // namespace app
