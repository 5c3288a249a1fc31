// Phases, alarms, notes and the sounds of the run.
#include "timer_engine.h"

#include "file_lookup.h"
#include "run_course.h"
#include "settings.h"
#include "sounds_folder.h"
#include "text_helpers.h"

#include <QFileInfo>

void TimerEngine::armNextAlarm() {
    ::armNextAlarm(s, plan().alarms);
    measureArmedAlarmFromTheEnd();
}

QString TimerEngine::noteOf(Phase code) const {
    const StagePlan& stage = plan();
    switch (code) {
    case Phase::Start:
        return stage.startNote;
    case Phase::FinalSeconds:
        return stage.finalNote;
    case Phase::Overtime:
        return stage.overtimeNote.value_or(QString());
    default:
        return stage.alarms[int(code) - 1].note;
    }
}

void TimerEngine::enterPhase() {
    const bool autoStopNow = s.phase == Phase::Overtime && s.autoStop;
    if (autoStopNow)
        setTickOn(false);
    playPhaseSound();
    m_entered = s.phase;
    // The start keeps the look it has.
    if (s.phase != Phase::Start)
        setLook(s.phase);
    emit phaseEntered(s.phase, s.previousPhase);
    // The time-only window has no note line.
    if (s.showMode != ShowMode::TimeOnly)
        setNote(noteOf(s.phase));
    if (autoStopNow) {
        stopRun();
        setNote(m_settings.run().autoStopNote);
    }
}

void TimerEngine::playSlotSound(Phase slot) {
    if (m_muted || m_quiet)
        return;
    const QString name = m_settings.look(int(slot)).sound;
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

void TimerEngine::playPhaseSound() {
    // The start plays its own sound just before entering its phase.
    if (s.phase == Phase::Start)
        return;
    // Once per run: a phase entered again, after an adjustment took the run
    // back or from an alarm beyond the end, is seen but not heard again.
    if (m_sounded.test(int(s.phase)))
        return;
    m_sounded.set(int(s.phase));
    playSlotSound(s.phase);
}

void TimerEngine::stopSound() {
    m_player.stop();
}
