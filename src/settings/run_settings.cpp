#include "run_settings.h"

#include "ini_file.h"
#include "settings_keys.h"

#include <QCoreApplication>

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
    // The notes not yet stored are shown in the interface language; once written they are the user's.
    s.autoStopNote = ini.readString(notes, key(keys::notelabel::Text_AutoStop),
                                    QCoreApplication::translate("RunSettings", "时间到"));
    s.usedNote =
        ini.readString(notes, key(keys::notelabel::Text_Stop1), QCoreApplication::translate("RunSettings", "实际用时"));
    // An ideographic space between the two characters, as the program has always written it.
    s.overtimeNote =
        ini.readString(notes, key(keys::notelabel::Text_Stop2), QCoreApplication::translate("RunSettings", "超　时："));
    return s;
}
