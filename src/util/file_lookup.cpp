#include "file_lookup.h"

#include "text_helpers.h"

#include <QFileInfo>

QString ResolveInFolders(const QString& name, const QStringList& dirs) {
    if (name.contains(u'/') || dirs.isEmpty())
        return name;
    for (const QString& dir : dirs) {
        QString path = ResolvePath(name, dir);
        if (QFileInfo::exists(path))
            return path;
    }
    return ResolvePath(name, dirs.first());
}
