#include "app/desktop/desktop_settings.h"

#include <QFont>
#include <QGuiApplication>
#include <QIcon>

namespace app {

namespace {

// The window asks for fonts of the Windows desktop; where they are missing, the installed DejaVu
// families stand in, so the window looks the same on any machine with the package list installed.
void installFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("Georgia"),
                               {QStringLiteral("DejaVu Serif"), QStringLiteral("Serif")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
}

// The icon's rendered sizes, embedded from the same drawing that is installed for the desktop.
QIcon programIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/48x48/gauss-jordan.png"));
    icon.addFile(QStringLiteral(":/icons/256x256/gauss-jordan.png"));
    return icon;
}

} // namespace

void installDesktopSettings() {
    installFontSubstitutes();
    QGuiApplication::setWindowIcon(programIcon());
    // Lets the desktop match the window to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("gauss-jordan"));
    // The user's settings (the Steps window's choices) are kept under the program's name,
    // ~/.config/gauss-jordan/gauss-jordan.conf, whatever the executable is called.
    QCoreApplication::setOrganizationName(QStringLiteral("gauss-jordan"));
    QCoreApplication::setApplicationName(QStringLiteral("gauss-jordan"));
}

} // namespace app
