#include "console_settings.h"

#include "ini_file.h"
#include "settings_keys.h"

namespace {

QString key(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace

ConsoleSettings LoadConsoleSettings(const IniFile& ini) {
    namespace con = keys::console;
    ConsoleSettings s;
    s.screen = ini.readString(key(con::section), key(con::Screen), QString()).trimmed();
    return s;
}

void SaveConsoleSettings(IniFile& ini, const ConsoleSettings& s) {
    namespace con = keys::console;
    if (LoadConsoleSettings(ini) == s)
        return;
    IniFile::Batch batch(ini);
    ini.writeString(key(con::section), key(con::Screen), s.screen);
    batch.commit();
}
