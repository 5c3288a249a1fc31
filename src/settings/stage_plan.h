#pragma once

#include <QCoreApplication>
#include <QString>

#include <array>
#include <optional>

class IniFile;

// One alarm of a stage: when it falls, counted from the start, and its note.
struct AlarmPlan {
    bool enabled = false;
    int hours = 0, minutes = 0, seconds = 0;
    QString note;

    qint64 totalSeconds() const;
    bool operator==(const AlarmPlan&) const = default;
};

// One of the eight named time plans: the standard time, four alarms, the
// final seconds and the notes of its phases. Stored values are taken as they
// are, however large; sums are taken in 64 bits.
struct StagePlan {
    static constexpr int kCount = 8;

    QString name; // empty or blank: the stage is not offered (stage 1 always is)
    int hours = 5, minutes = 5, seconds = 0;
    std::array<AlarmPlan, 4> alarms{};
    bool finalSecondsEnabled = false;
    int finalMinutes = 0, finalSeconds = 0; // how long before the end the final seconds begin
    QString startNote;
    QString finalNote;
    // Unset for a file without the key: entering overtime then shows no
    // note, and a count down's overtime shows the default from its next second.
    std::optional<QString> overtimeNote;

    // Shown in the interface's language until the stage's note is stored.
    static QString defaultOvertimeNote() { return QCoreApplication::translate("RunSettings", "超　时："); }
    QString overtimeNoteOrDefault() const { return overtimeNote.value_or(defaultOvertimeNote()); }

    qint64 standardSeconds() const;
    qint64 finalSecondsTotal() const; // 0 when the final seconds are off
    bool offered(int number) const;   // stage number (1..8) appears in the stage menu
    bool operator==(const StagePlan&) const = default;
};

// Stage number (1..8).
StagePlan LoadStagePlan(const IniFile& ini, int number);
// Throws IniWriteError when the file cannot be written. Writes the keys in
// the order the settings dialog always has.
void SaveStagePlan(IniFile& ini, int number, const StagePlan& plan);

// Hours, minutes and seconds as one count, in 64 bits.
inline qint64 TotalSeconds(qint64 h, qint64 m, qint64 s) {
    return h * 3600 + m * 60 + s;
}
