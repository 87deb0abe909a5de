#include "app/vcl/applicationtitle.h"

#include <algorithm>

namespace app {

QString applicationTitle(const QString& executablePath) {
    // Both separators count, so a path written the Windows way gives the same title.
    const qsizetype folderEnd =
        std::max(executablePath.lastIndexOf(u'/'), executablePath.lastIndexOf(u'\\'));
    QString name = executablePath.mid(folderEnd + 1);
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) {
        name.truncate(dot);
    }
    if (name.isEmpty()) {
        return name;
    }
    return name.left(1) + name.mid(1).toLower();
}

} // namespace app
