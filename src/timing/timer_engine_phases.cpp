// Phases, alarms, notes and the sounds of the run.
#include "timer_engine.h"

#include "file_lookup.h"
#include "ini_file.h"
#include "settings_keys.h"
#include "sounds_folder.h"
#include "text_helpers.h"

#include <QFileInfo>

void TimerEngine::ArmNextAlarm() {
    s.alarm_h = s.alarm_m = s.alarm_s = 0;
    const QString section = QString::fromLatin1(keys::time::section);
    // After the final seconds or overtime there is no alarm left to arm.
    for (int n = int(s.phase) + 1; n <= 4; ++n) {
        const QString ng = QString::number(n) + s.cur_group;
        if (!m_ini.readBool(section, QString::fromLatin1(keys::time::T) + ng, false))
            continue;
        s.alarm_h = m_ini.readInteger(section, QString::fromLatin1(keys::time::Time_H_A) + ng, 0);
        s.alarm_m = m_ini.readInteger(section, QString::fromLatin1(keys::time::Time_M_A) + ng, 0);
        s.alarm_s = m_ini.readInteger(section, QString::fromLatin1(keys::time::Time_S_A) + ng, 0);
        s.prev_phase = s.phase;
        s.phase = alarmPhase(n);
        return;
    }
}

QString TimerEngine::noteOf(Phase code) const {
    const QString section = QString::fromLatin1(keys::time::section);
    QString key;
    switch (code) {
    case Phase::Start:
        key = stageKey(keys::time::Note_ST);
        break;
    case Phase::FinalSeconds:
        key = stageKey(keys::time::Note_D);
        break;
    case Phase::Overtime:
        key = stageKey(keys::time::Note_O);
        break;
    default:
        key = QString::fromLatin1(keys::time::Note_A) + phaseCode(code) + s.cur_group;
        break;
    }
    return m_ini.readString(section, key, QString());
}

void TimerEngine::EnterPhase() {
    const bool autoStopNow = s.phase == Phase::Overtime && s.auto_stop;
    if (autoStopNow)
        setTimer1(false);
    PlayPhaseSound();
    m_entered = s.phase;
    // The start keeps the look it has.
    if (s.phase != Phase::Start)
        setLook(s.phase);
    emit phaseEntered(s.phase, s.prev_phase);
    // The time-only window has no note line.
    if (s.show_mode != ShowMode::TimeOnly)
        setNote(noteOf(s.phase));
    if (autoStopNow) {
        stopRun();
        setNote(m_ini.readString(QString::fromLatin1(keys::notelabel::section),
                                 QString::fromLatin1(keys::notelabel::Text_AutoStop), QStringLiteral("时间到")));
    }
}

void TimerEngine::PlaySlotSound(Phase slot) {
    if (m_muted || m_quiet)
        return;
    const QString name = m_ini.readString(QString::fromLatin1(keys::sound::section),
                                          QString::fromLatin1(keys::sound::SF) + phaseCode(slot), QString());
    if (name.isEmpty())
        return;
    const QString path = ResolveInFolders(name, {m_appDir, GetAppDir(), SoundsFolder(GetAppDir())});
    if (!QFileInfo(path).isFile())
        return;
    // Swallows everything on purpose: a sound device or decoder that fails in
    // any way must never end or stall a run on stage; the run goes on silently,
    // as on a machine without sound (the player reports its own errors).
    try {
        m_player.play(path);
    } catch (...) {
    }
}

void TimerEngine::PlayPhaseSound() {
    // The start plays its own sound just before entering its phase.
    if (s.phase == Phase::Start)
        return;
    PlaySlotSound(s.phase);
}

void TimerEngine::StopSound() {
    m_player.stop();
}
