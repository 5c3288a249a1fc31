#include "title_settings.h"

#include "ini_file.h"
#include "settings_keys.h"

TitleSettings LoadTitleSettings(const IniFile& ini) {
    const QString first = QString::fromLatin1(keys::title::section1);
    const QString second = QString::fromLatin1(keys::title::section2);
    const QString caption = QString::fromLatin1(keys::title::Caption);
    const QString center = QString::fromLatin1(keys::title::Center);
    TitleSettings s;
    s.first = ini.readString(first, caption, s.first);
    s.second = ini.readString(second, caption, s.second);
    s.centerFirst = ini.readBool(first, center, s.centerFirst);
    s.centerSecond = ini.readBool(second, center, s.centerSecond);
    return s;
}
