#include "run_settings.h"

#include "ini_file.h"
#include "settings_keys.h"

RunSettings LoadRunSettings(const IniFile& ini) {
    const QString sys = QString::fromLatin1(keys::system::section);
    const QString time = QString::fromLatin1(keys::timelabel::section);
    const QString notes = QString::fromLatin1(keys::notelabel::section);
    const auto key = [](const char* name) { return QString::fromLatin1(name); };
    RunSettings s;
    s.countMode = ini.readInteger(sys, key(keys::system::jsMode), s.countMode);
    s.autoStop = ini.readBool(sys, key(keys::system::AutoStop), s.autoStop);
    s.separatorBlinks = ini.readBool(time, key(keys::timelabel::MaoHao), s.separatorBlinks);
    s.readOutLayout = ini.readInteger(sys, key(keys::system::ShowType), s.readOutLayout);
    s.zeroPadding = ini.readInteger(sys, key(keys::system::AddZero), s.zeroPadding);
    s.autoAdjust = ini.readBool(sys, key(keys::system::AutoAdjust), s.autoAdjust);
    s.windowMode = ini.readInteger(sys, key(keys::system::ShowMode), s.windowMode);
    s.overSign = ini.readString(time, key(keys::timelabel::OverSign), s.overSign);
    s.autoStopNote = ini.readString(notes, key(keys::notelabel::Text_AutoStop), s.autoStopNote);
    s.usedNote = ini.readString(notes, key(keys::notelabel::Text_Stop1), s.usedNote);
    s.overtimeNote = ini.readString(notes, key(keys::notelabel::Text_Stop2), s.overtimeNote);
    return s;
}
