#include "app/vcl/tupdown.h"

#include "app/vcl/tapplication.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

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
    showPosition();
}

std::int16_t TUpDown::Position() {
    return rules_.read(associate_ != nullptr ? QStringView(associate_->text()) : QStringView());
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == associate_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? btNext : btPrev);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TUpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
}

void TUpDown::stepUp() {
    step(btNext);
}

void TUpDown::stepDown() {
    step(btPrev);
}

void TUpDown::step(TUDBtnType direction) {
    const QString typed = associate_ != nullptr ? associate_->text() : QString();
    const std::optional<TUDBtnType> event = rules_.step(typed, direction);
    showPosition();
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
