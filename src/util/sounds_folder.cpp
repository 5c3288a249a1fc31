#include "sounds_folder.h"

#include <QDir>

QString SoundsFolder(const QString& appDir) {
    return QDir::cleanPath(appDir + QStringLiteral("/" HORAVOX_SOUNDS_FROM_BIN)) + u'/';
}
