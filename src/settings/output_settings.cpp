#include "output_settings.h"

#include "ini_file.h"
#include "settings_keys.h"

#include <algorithm>

namespace {

QString key(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace

bool IniHasKey(const IniFile& ini, const QString& section, const QString& name) {
    // No text of a GBK file holds this character.
    const QString absent(QChar(0xFFFF));
    return ini.readString(section, name, absent) != absent;
}

int SaneFitPercent(int stored) {
    return std::clamp(stored, 10, 100);
}

OutputSettings LoadOutputSettings(const IniFile& ini) {
    namespace sys = keys::system;
    namespace tl = keys::timelabel;
    OutputSettings s;
    s.screen = ini.readString(key(sys::section), key(sys::Screen), QString()).trimmed();
    // A new user sees big digits; a stored layout stays as it was.
    const bool neverSized = !IniHasKey(ini, key(tl::fontSection), key(keys::labelfont::FontSize));
    s.autoFit = ini.readBool(key(tl::section), key(tl::AutoFit), neverSized);
    s.fitPercent = SaneFitPercent(ini.readInteger(key(tl::section), key(tl::FitPercent), s.fitPercent));
    s.overSign = ini.readString(key(tl::section), key(tl::OverSign), QString());
    s.showSchedule = ini.readBool(key(keys::rundown::section), key(keys::rundown::ShowScheduleOnStage), false);
    return s;
}

void SaveOutputSettings(IniFile& ini, const OutputSettings& s) {
    namespace sys = keys::system;
    namespace tl = keys::timelabel;
    IniFile::Batch batch(ini);
    ini.writeString(key(sys::section), key(sys::Screen), s.screen);
    ini.writeBool(key(tl::section), key(tl::AutoFit), s.autoFit);
    ini.writeInteger(key(tl::section), key(tl::FitPercent), s.fitPercent);
    ini.writeString(key(tl::section), key(tl::OverSign), s.overSign);
    // A file that never showed the schedule on the stage stays without the section.
    const QString rundown = key(keys::rundown::section);
    const QString showSchedule = key(keys::rundown::ShowScheduleOnStage);
    if (s.showSchedule || IniHasKey(ini, rundown, showSchedule))
        ini.writeBool(rundown, showSchedule, s.showSchedule);
    batch.commit();
}
