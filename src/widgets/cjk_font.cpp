#include "cjk_font.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

QString MapSongtiToInstalledCjkFont() {
    static const QStringList candidates = {
        "WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "Noto Sans CJK SC", "Noto Serif CJK SC",
        "Source Han Sans SC",  "AR PL UMing CN",    "AR PL UKai CN",
    };
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : candidates) {
        if (installed.contains(family)) {
            QFont::insertSubstitution(QStringLiteral("宋体"), family); // not a text: a font family
            QFont::insertSubstitution(QStringLiteral("SimSun"), family);
            return family;
        }
    }
    return {};
}
