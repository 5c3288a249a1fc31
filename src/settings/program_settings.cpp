#include "program_settings.h"

#include "ini_file.h"
#include "settings_keys.h"

#include <algorithm>

namespace {

QString key(const char* name) {
    return QString::fromLatin1(name);
}

// Anything else than the two translations means the system's language.
QString SaneLanguage(const QString& stored) {
    const QString trimmed = stored.trimmed();
    return trimmed == QLatin1String("zh_CN") || trimmed == QLatin1String("en") ? trimmed : QString();
}

} // namespace

ProgramSettings LoadProgramSettings(const IniFile& ini) {
    namespace sys = keys::system;
    namespace rec = keys::record;
    ProgramSettings s;
    s.restoreRun = ini.readBool(key(sys::section), key(sys::RestoreRun), s.restoreRun);
    s.keepRecordDays = std::max(0, ini.readInteger(key(rec::section), key(rec::KeepDays), s.keepRecordDays));
    s.language = SaneLanguage(ini.readString(key(sys::section), key(sys::Language), QString()));
    return s;
}

void SaveProgramSettings(IniFile& ini, const ProgramSettings& s) {
    namespace sys = keys::system;
    namespace rec = keys::record;
    const ProgramSettings stored = LoadProgramSettings(ini);
    IniFile::Batch batch(ini);
    if (s.restoreRun != stored.restoreRun)
        ini.writeBool(key(sys::section), key(sys::RestoreRun), s.restoreRun);
    if (s.keepRecordDays != stored.keepRecordDays)
        ini.writeInteger(key(rec::section), key(rec::KeepDays), std::max(0, s.keepRecordDays));
    if (s.language != stored.language)
        ini.writeString(key(sys::section), key(sys::Language), s.language);
    batch.commit();
}
