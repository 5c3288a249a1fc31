#include "title_settings.h"

#include "ini_file.h"
#include "settings_keys.h"

#include <QCoreApplication>

TitleSettings LoadTitleSettings(const IniFile& ini) {
    const QString first = QString::fromLatin1(keys::title::section1);
    const QString second = QString::fromLatin1(keys::title::section2);
    const QString caption = QString::fromLatin1(keys::title::Caption);
    const QString center = QString::fromLatin1(keys::title::Center);
    TitleSettings s;
    // Titles not yet stored show in the interface's language; once written they are the user's.
    s.first = ini.readString(first, caption, QCoreApplication::translate("TitleSettings", "Velkaro工作室"));
    s.second = ini.readString(second, caption, QCoreApplication::translate("TitleSettings", "顶端标题第二行"));
    s.centerFirst = ini.readBool(first, center, s.centerFirst);
    s.centerSecond = ini.readBool(second, center, s.centerSecond);
    return s;
}
