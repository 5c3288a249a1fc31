#include "stage_plan.h"

#include "ini_file.h"
#include "output_settings.h"
#include "settings_keys.h"

namespace tk = keys::time;

namespace {

QString section() {
    return QString::fromLatin1(tk::section);
}
QString key(const char* name, int stage) {
    return QString::fromLatin1(name) + QString::number(stage);
}
// Alarm keys carry the alarm number before the stage number: "Time_H_A" "1" "3".
QString alarmKey(const char* name, int alarm, int stage) {
    return QString::fromLatin1(name) + QString::number(alarm) + QString::number(stage);
}

} // namespace

qint64 AlarmPlan::totalSeconds() const {
    return TotalSeconds(hours, minutes, seconds);
}

qint64 StagePlan::standardSeconds() const {
    return TotalSeconds(hours, minutes, seconds);
}

qint64 StagePlan::finalSecondsTotal() const {
    return finalSecondsEnabled ? TotalSeconds(0, finalMinutes, finalSeconds) : 0;
}

bool StagePlan::offered(int number) const {
    return number == 1 || !name.trimmed().isEmpty();
}

StagePlan LoadStagePlan(const IniFile& ini, int g) {
    const QString S = section();
    StagePlan p;
    p.name = ini.readString(S, key(tk::Name_, g), p.name);
    p.hours = ini.readInteger(S, key(tk::Time_H_ST, g), p.hours);
    p.minutes = ini.readInteger(S, key(tk::Time_M_ST, g), p.minutes);
    p.seconds = ini.readInteger(S, key(tk::Time_S_ST, g), p.seconds);
    for (int n = 1; n <= 4; ++n) {
        AlarmPlan& a = p.alarms[n - 1];
        a.enabled = ini.readBool(S, alarmKey(tk::T, n, g), a.enabled);
        a.hours = ini.readInteger(S, alarmKey(tk::Time_H_A, n, g), a.hours);
        a.minutes = ini.readInteger(S, alarmKey(tk::Time_M_A, n, g), a.minutes);
        a.seconds = ini.readInteger(S, alarmKey(tk::Time_S_A, n, g), a.seconds);
        a.note = ini.readString(S, alarmKey(tk::Note_A, n, g), a.note);
    }
    p.finalSecondsEnabled = ini.readBool(S, key(tk::T6, g), p.finalSecondsEnabled);
    p.finalMinutes = ini.readInteger(S, key(tk::Time_M_djs, g), p.finalMinutes);
    p.finalSeconds = ini.readInteger(S, key(tk::Time_S_djs, g), p.finalSeconds);
    p.startNote = ini.readString(S, key(tk::Note_ST, g), p.startNote);
    p.finalNote = ini.readString(S, key(tk::Note_D, g), p.finalNote);
    if (IniHasKey(ini, S, key(tk::Note_O, g)))
        p.overtimeNote = ini.readString(S, key(tk::Note_O, g), QString());
    return p;
}

void SaveStagePlan(IniFile& ini, int g, const StagePlan& p) {
    const QString S = section();
    IniFile::Batch batch(ini);
    // Rows in the dialog's order: the standard time, alarms 1 to 4, then the final seconds.
    ini.writeInteger(S, key(tk::Time_H_ST, g), p.hours);
    for (int n = 1; n <= 4; ++n)
        ini.writeInteger(S, alarmKey(tk::Time_H_A, n, g), p.alarms[n - 1].hours);
    ini.writeInteger(S, key(tk::Time_M_ST, g), p.minutes);
    for (int n = 1; n <= 4; ++n)
        ini.writeInteger(S, alarmKey(tk::Time_M_A, n, g), p.alarms[n - 1].minutes);
    ini.writeInteger(S, key(tk::Time_M_djs, g), p.finalMinutes);
    ini.writeInteger(S, key(tk::Time_s_ST, g), p.seconds);
    for (int n = 1; n <= 4; ++n)
        ini.writeInteger(S, alarmKey(tk::Time_S_A, n, g), p.alarms[n - 1].seconds);
    ini.writeInteger(S, key(tk::Time_S_djs, g), p.finalSeconds);
    for (int n = 1; n <= 4; ++n)
        ini.writeBool(S, alarmKey(tk::T, n, g), p.alarms[n - 1].enabled);
    ini.writeBool(S, key(tk::T6, g), p.finalSecondsEnabled);
    ini.writeString(S, key(tk::Note_ST, g), p.startNote);
    for (int n = 1; n <= 4; ++n)
        ini.writeString(S, alarmKey(tk::Note_A, n, g), p.alarms[n - 1].note);
    ini.writeString(S, key(tk::Name_, g), p.name);
    ini.writeString(S, key(tk::Note_D, g), p.finalNote);
    ini.writeString(S, key(tk::Note_O, g), p.overtimeNoteOrDefault());
    batch.commit();
}
