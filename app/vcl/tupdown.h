#pragma once

// The up-down counter: a pair of arrows beside an edit box (its associate) that shows the value.
// The arrows, the Up and Down keys in the edit box and the mouse wheel over either step it; the
// rules are CounterRules'. A number typed into the box takes effect when its editing ends. The
// box keeps the undo keys for its own typing only while there is some (keepsUndoKey), and
// otherwise leaves them to the window.

#include "app/vcl/counterrules.h"
#include "app/vcl/vcl.h"

#include <QWidget>

class QKeyEvent;
class QLineEdit;
class QToolButton;

namespace app {

class TUpDown : public QWidget {
    Q_OBJECT

public:
    TUpDown(QWidget* parent, std::int16_t min, std::int16_t max, std::int16_t position);

    // The edit box that shows the value and whose typed number counts at the next read or step.
    void setAssociate(QLineEdit* edit);

    std::int16_t Min() const { return rules_.min(); }
    std::int16_t Max() const { return rules_.max(); }
    void setPosition(int value);
    // Reads the edit box by the counter's rules; a read is what makes a typed number count.
    std::int16_t Position();
    // The value as last set, read or stepped, leaving a typed number uncounted.
    std::int16_t lastPosition() const { return rules_.position(); }

    // Ends the typing in the edit box, as Enter or the focus leaving it does: a typed number
    // counts as for a step that reaches it, raising the click event when the value changed, and
    // the box then shows the value, so a text that is no count is replaced by it.
    void applyTyped();

    // While the click event runs: the value last reported before the step or the applied count
    // that raised it, which the event's direction compares with.
    std::int16_t reportedBefore() const { return reportedBefore_; }

    // Whether an undo key (or a redo key) pressed in the edit box is the box's own: undo while
    // the box holds a typed text not yet applied, redo while it has typing of its own that its
    // undo took back. Any other undo key is the window's.
    bool keepsUndoKey(bool redo) const;

    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }

    TUDClickEvent OnClick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool associateEvent(QEvent& event);
    bool passesUndoKey(QKeyEvent& key);
    void stepUp();
    void stepDown();
    void step(TUDBtnType direction);
    void raiseClick(std::optional<TUDBtnType> event, std::int16_t reportedBefore);
    void wheelSteps(QWheelEvent& event);
    void showPosition();

    CounterRules rules_;
    QLineEdit* associate_ = nullptr;
    QToolButton* up_;
    QToolButton* down_;
    // The wheel's turn not yet stepped: a touchpad reports a notch in many small parts.
    int wheelAngle_ = 0;
    std::int16_t reportedBefore_ = 0;
};

} // namespace app
