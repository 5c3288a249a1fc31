// Phases, alarms, notes and the sounds of the run.
#include "timer_engine.h"

#include "file_lookup.h"
#include "ini_file.h"
#include "settings_keys.h"
#include "text_helpers.h"

#include <QFileInfo>

void TimerEngine::ArmNextAlarm() {
    s.alarm_h = s.alarm_m = s.alarm_s = 0;
    const QString section = QString::fromLatin1(keys::time::section);
    // After "6" or "7" there is no alarm left to arm.
    for (int n = s.phase.toInt() + 1; n <= 4; ++n) {
        const QString ng = QString::number(n) + s.cur_group;
        if (!m_ini.readBool(section, QString::fromLatin1(keys::time::T) + ng, false))
            continue;
        s.alarm_h = m_ini.readInteger(section, QString::fromLatin1(keys::time::Time_H_A) + ng, 0);
        s.alarm_m = m_ini.readInteger(section, QString::fromLatin1(keys::time::Time_M_A) + ng, 0);
        s.alarm_s = m_ini.readInteger(section, QString::fromLatin1(keys::time::Time_S_A) + ng, 0);
        s.prev_phase = s.phase;
        s.phase = QString::number(n);
        return;
    }
}

QString TimerEngine::noteOf(const QString& code) const {
    const QString section = QString::fromLatin1(keys::time::section);
    QString key;
    if (code == QLatin1String("0"))
        key = stageKey(keys::time::Note_ST);
    else if (code == QLatin1String("6"))
        key = stageKey(keys::time::Note_D);
    else if (code == QLatin1String("7"))
        key = stageKey(keys::time::Note_O);
    else
        key = QString::fromLatin1(keys::time::Note_A) + code + s.cur_group;
    return m_ini.readString(section, key, QString());
}

void TimerEngine::EnterPhase() {
    const bool autoStopNow = s.phase == QLatin1String("7") && s.auto_stop;
    if (autoStopNow)
        setTimer1(false);
    PlayPhaseSound();
    if (s.phase != QLatin1String("0")) {
        m_view.ApplyPhaseBackground(s.phase);
        m_view.StartBackgroundFlash(s.phase, s.prev_phase);
    }
    // The time-only window has no note line.
    if (m_view.showMode() != 1)
        m_view.setNoteText(noteOf(s.phase));
    if (autoStopNow) {
        Action_stopExecute();
        m_view.setNoteText(m_ini.readString(QString::fromLatin1(keys::notelabel::section),
                                            QString::fromLatin1(keys::notelabel::Text_AutoStop),
                                            QStringLiteral("时间到")));
    }
}

void TimerEngine::PlaySlotSound(const QString& code) {
    if (m_view.isMuted())
        return;
    const QString name = m_ini.readString(QString::fromLatin1(keys::sound::section),
                                          QString::fromLatin1(keys::sound::SF) + code, QString());
    if (name.isEmpty())
        return;
    const QString path = ResolveInFolders(name, {m_appDir, GetAppDir()});
    if (!QFileInfo(path).isFile())
        return;
    // A sound that cannot be played is not worth interrupting the run for.
    try {
        m_player.play(path);
    } catch (...) {
    }
}

void TimerEngine::PlayPhaseSound() {
    // The start plays its own sound just before entering "0".
    if (s.phase == QLatin1String("0"))
        return;
    PlaySlotSound(s.phase);
}

void TimerEngine::StopSound() {
    m_player.stop();
}
