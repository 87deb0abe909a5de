#include "app/vcl/tupdown.h"

#include "app/vcl/tapplication.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QToolButton>
#include <QWheelEvent>

namespace app {

namespace {

QToolButton* arrowButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TUpDown::TUpDown(QWidget* parent, std::int16_t min, std::int16_t max, std::int16_t position)
    : QWidget(parent), rules_(min, max, position), up_(arrowButton(this, Qt::UpArrow)),
      down_(arrowButton(this, Qt::DownArrow)) {
    setFocusPolicy(Qt::NoFocus);
    // A step happens when an arrow goes down and again at each repeat while it is held, not when
    // it is released.
    connect(up_, &QToolButton::pressed, this, &TUpDown::stepUp);
    connect(down_, &QToolButton::pressed, this, &TUpDown::stepDown);
    // The wheel over an arrow steps the counter as it does over the edit box.
    up_->installEventFilter(this);
    down_->installEventFilter(this);
}

void TUpDown::setAssociate(QLineEdit* edit) {
    if (associate_ != nullptr) {
        associate_->removeEventFilter(this);
    }
    associate_ = edit;
    if (associate_ != nullptr) {
        associate_->installEventFilter(this);
        showPosition();
    }
}

void TUpDown::setPosition(int value) {
    rules_.set(value);
    wheelAngle_ = 0; // a part notch turned before the program set the value counts no more
    showPosition();
}

std::int16_t TUpDown::Position() {
    return rules_.read(associate_ != nullptr ? QStringView(associate_->text()) : QStringView());
}

void TUpDown::applyTyped() {
    if (associate_ == nullptr) {
        return;
    }
    const std::int16_t reported = rules_.reported();
    const std::optional<TUDBtnType> event = rules_.applyTyped(associate_->text());
    // Rewriting a text that already shows the value would only lose the box's own undo.
    if (associate_->text() != QString::number(rules_.position())) {
        showPosition();
    }
    raiseClick(event, reported);
}

bool TUpDown::keepsUndoKey(bool redo) const {
    if (associate_ == nullptr) {
        return false;
    }
    if (redo) {
        return associate_->isRedoAvailable();
    }
    return associate_->isUndoAvailable() &&
           associate_->text() != QString::number(rules_.position());
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == associate_ && associateEvent(*event)) {
        return true;
    }
    if ((watched == up_ || watched == down_) && event->type() == QEvent::Wheel) {
        wheelSteps(*static_cast<QWheelEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TUpDown::associateEvent(QEvent& event) {
    switch (event.type()) {
    case QEvent::ShortcutOverride:
        return passesUndoKey(static_cast<QKeyEvent&>(event));
    case QEvent::KeyPress: {
        const auto& press = static_cast<const QKeyEvent&>(event);
        const int key = press.key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? btNext : btPrev);
            return true;
        }
        // The box's own Enter goes on, so that a dialog's default button still sees it.
        const bool plain = (press.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && plain) {
            applyTyped();
        }
        return false;
    }
    case QEvent::FocusOut: {
        // A menu opening over the box or another window taking the input leaves the typing
        // unfinished; the user comes back to it.
        const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            applyTyped();
        }
        return false;
    }
    case QEvent::Wheel:
        wheelSteps(static_cast<QWheelEvent&>(event));
        return true;
    default:
        return false;
    }
}

// The box takes the platform's undo keys before any shortcut sees them; the ones it does not keep
// go on, unaccepted, to the window's own bindings. Once an undo is the window's, what the box's
// own undo took back cannot be redone in it any more, as any new step drops the redo.
bool TUpDown::passesUndoKey(QKeyEvent& key) {
    const bool undo = key.matches(QKeySequence::Undo);
    const bool redo = key.matches(QKeySequence::Redo);
    if ((!undo && !redo) || keepsUndoKey(redo)) {
        return false;
    }
    if (undo) {
        associate_->setText(associate_->text()); // drops the box's own undo and redo
    }
    key.ignore();
    return true;
}

void TUpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
}

void TUpDown::wheelSteps(QWheelEvent& event) {
    // One step a notch, 120 eighths of a degree, as a mouse wheel reports it.
    constexpr int notch = 120;
    const int turn = event.angleDelta().y();
    if ((turn > 0) != (wheelAngle_ > 0)) {
        wheelAngle_ = 0; // turned back: what was left over in the other direction is dropped
    }
    wheelAngle_ += turn;
    for (; wheelAngle_ >= notch; wheelAngle_ -= notch) {
        step(btNext);
    }
    for (; wheelAngle_ <= -notch; wheelAngle_ += notch) {
        step(btPrev);
    }
    event.accept();
}

void TUpDown::stepUp() {
    step(btNext);
}

void TUpDown::stepDown() {
    step(btPrev);
}

void TUpDown::step(TUDBtnType direction) {
    const QString typed = associate_ != nullptr ? associate_->text() : QString();
    const std::int16_t reported = rules_.reported();
    const std::optional<TUDBtnType> event = rules_.step(typed, direction);
    showPosition();
    raiseClick(event, reported);
}

void TUpDown::raiseClick(std::optional<TUDBtnType> event, std::int16_t reportedBefore) {
    reportedBefore_ = reportedBefore;
    if (event && OnClick) {
        TApplication::runHandler([this, &event] { OnClick(this, *event); });
    }
}

void TUpDown::showPosition() {
    if (associate_ != nullptr) {
        associate_->setText(QString::number(rules_.position()));
    }
}

} // namespace app
