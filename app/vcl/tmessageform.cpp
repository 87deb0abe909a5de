#include "app/vcl/tmessageform.h"

#include "app/vcl/tapplication.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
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

// The text plain, read-only and selectable, drawn like a label on the box's own background, and
// wrapped at word boundaries or, where a word is longer than a line, anywhere in it.
void showAsLabel(QTextEdit& view, const QString& text) {
    view.setReadOnly(true);
    view.setAcceptRichText(false);
    view.setPlainText(text);
    view.setFrameShape(QFrame::NoFrame);
    view.setFocusPolicy(Qt::NoFocus);
    view.setTextInteractionFlags(Qt::TextSelectableByMouse);
    view.setLineWrapMode(QTextEdit::WidgetWidth);
    view.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view.document()->setDocumentMargin(0);
    view.viewport()->setAutoFillBackground(false);
    QPalette palette = view.palette();
    palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
    view.setPalette(palette);
}

// As wide as the text needs, up to half the screen, so it wraps only beyond that; as tall as
// the wrapped text, up to tallest, and scrolled inside the box beyond that.
void fitTextToScreen(QTextEdit& view, const QScreen* screen, int tallest) {
    const int widest = screen->geometry().width() / 2;
    const int width =
        std::min(widest, view.fontMetrics().horizontalAdvance(view.toPlainText()) + 1);
    QTextDocument& document = *view.document();
    document.setTextWidth(width);
    const int height = static_cast<int>(std::ceil(document.size().height()));
    if (height <= tallest) {
        view.setFixedSize(width, height);
        return;
    }
    view.setFixedSize(width, std::max(tallest, view.fontMetrics().lineSpacing()));
}

// What the box needs besides its text, from top to bottom: the layout's margins and spacing,
// the button, and the window frame's title bar and borders, which the platform adds.
int heightBesidesText(const QDialog& box, const QLayout& layout, const QPushButton& ok) {
    const QStyle& style = *box.style();
    const QMargins margins = layout.contentsMargins();
    const int frame = style.pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box) +
                      2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
    return margins.top() + margins.bottom() + std::max(layout.spacing(), 0) +
           ok.sizeHint().height() + frame;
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
QLayout* layOut(QDialog& box, QLabel* icon, QTextEdit& text, QPushButton& ok) {
    auto* message = new QHBoxLayout;
    if (icon != nullptr) {
        message->addWidget(icon);
    }
    message->addWidget(&text, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(&ok);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(&box);
    layout->addLayout(message);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return layout;
}

} // namespace

TMessageForm::TMessageForm(QWidget* owner, const QString& caption, const QString& text,
                           BoxIcon icon)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      text_(new QTextEdit(this)), ok_(new QPushButton(QStringLiteral("OK"), this)), icon_(icon) {
    installAlertInterface();
    setWindowTitle(caption);
    // What a screen reader reads for the box: its caption as the name, its text as the
    // description.
    setAccessibleDescription(text);
    setModal(true);
    setWindowModality(Qt::ApplicationModal);

    showAsLabel(*text_, text);
    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    const QLayout* layout =
        layOut(*this, icon == BoxIcon::Stop ? stopIcon(*this) : nullptr, *text_, *ok_);
    if (const QScreen* screen = boxScreen(owner)) {
        fitTextToScreen(*text_, screen,
                        screen->availableGeometry().height() -
                            heightBesidesText(*this, *layout, *ok_));
    }
}

QString TMessageForm::text() const {
    return text_->toPlainText();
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
