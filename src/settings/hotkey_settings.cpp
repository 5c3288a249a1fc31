#include "hotkey_settings.h"

#include "ini_file.h"
#include "settings_keys.h"

HotkeySettings LoadHotkeySettings(const IniFile& ini) {
    const QString hk = QString::fromLatin1(keys::hotkey::section);
    HotkeySettings s;
    s.enabled = ini.readBool(QString::fromLatin1(keys::system::section), QString::fromLatin1(keys::system::Hotkey),
                             s.enabled);
    s.start = ini.readString(hk, QString::fromLatin1(keys::hotkey::start), s.start);
    s.pause = ini.readString(hk, QString::fromLatin1(keys::hotkey::pause), s.pause);
    s.stop = ini.readString(hk, QString::fromLatin1(keys::hotkey::stop), s.stop);
    return s;
}
