#include "app/vcl/tmessageform.h"

#include "app/vcl/tapplication.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace app {

namespace {

BoxRunner& currentRunner() {
    static BoxRunner runner = [](TMessageForm& box) { box.exec(); };
    return runner;
}

// The boxes are alerts to assistive tools, as Qt's own message boxes are: a screen reader reads
// an alert out as soon as it appears, where a plain dialog may be announced by its title only.
QAccessibleInterface* alertInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(TMessageForm::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    }
    return nullptr;
}

void installAlertInterface() {
    static const bool installed = [] {
        QAccessible::installFactory(alertInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

QScreen* boxScreen(const QWidget* owner) {
    if (owner != nullptr && owner->screen() != nullptr) {
        return owner->screen();
    }
    return QGuiApplication::primaryScreen();
}

// The text plain and word-wrapped. A word-wrapped label picks a narrow width of its own; the box
// is as wide as the text needs, up to half the screen, and wraps only beyond that.
void fitLabelToText(QLabel& label, const QScreen* screen, const QString& text) {
    label.setWordWrap(true);
    label.setTextFormat(Qt::PlainText);
    label.setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (screen != nullptr) {
        const int widest = screen->geometry().width() / 2;
        label.setMaximumWidth(widest);
        label.setMinimumWidth(std::min(widest, label.fontMetrics().horizontalAdvance(text) + 1));
    }
}

// The style's critical-message icon at its message-box size, on top beside the text.
QLabel* stopIcon(QDialog& box) {
    auto* image = new QLabel(&box);
    const int side = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    image->setPixmap(
        box.style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &box).pixmap(side, side));
    image->setAlignment(Qt::AlignTop);
    image->setObjectName(QStringLiteral("icon"));
    return image;
}

// The icon, if any, beside the text, and the button centred below them; the box's size is
// fixed to what they need.
void layOut(QDialog& box, QLabel* icon, QLabel& label, QPushButton& ok) {
    auto* message = new QHBoxLayout;
    if (icon != nullptr) {
        message->addWidget(icon);
    }
    message->addWidget(&label, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(&ok);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(&box);
    layout->addLayout(message);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace

TMessageForm::TMessageForm(QWidget* owner, const QString& caption, const QString& text,
                           BoxIcon icon)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      label_(new QLabel(text, this)), ok_(new QPushButton(QStringLiteral("OK"), this)),
      icon_(icon) {
    installAlertInterface();
    setWindowTitle(caption);
    // What a screen reader reads for the box: its caption as the name, its text as the
    // description.
    setAccessibleDescription(text);
    setModal(true);
    setWindowModality(Qt::ApplicationModal);

    fitLabelToText(*label_, boxScreen(owner), text);
    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    layOut(*this, icon == BoxIcon::Stop ? stopIcon(*this) : nullptr, *label_, *ok_);
}

QString TMessageForm::text() const {
    return label_->text();
}

void TMessageForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The moment a screen reader reads the box: its caption, then its text.
    QAccessibleEvent opened(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&opened);
    if (const QScreen* screen = boxScreen(parentWidget())) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

BoxRunner setBoxRunner(BoxRunner runner) {
    return std::exchange(currentRunner(), std::move(runner));
}

void runBox(TMessageForm& box) {
    currentRunner()(box);
}

void ShowMessage(const QString& text) {
    TMessageForm box(nullptr, applicationTitle(QCoreApplication::applicationFilePath()), text,
                     BoxIcon::None);
    runBox(box);
}

} // namespace app
