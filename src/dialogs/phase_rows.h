#pragma once

#include <QCoreApplication>
#include <QLatin1String>
#include <QString>

#include <array>

// The seven phase rows that the pages 时间 and 效果 share, top to bottom: the
// start, the four alarms, the final seconds and the overtime. Both pages put a
// row at the same height, so the captions on their left fit either page.
namespace phase_rows {

inline constexpr int kCount = 7;
inline constexpr int kStart = 0;
inline constexpr int kFirstAlarm = 1; // alarms 1..4 are rows 1..4
inline constexpr int kFinalSeconds = 5;
inline constexpr int kOvertime = 6;

inline constexpr int kTop = 30;
inline constexpr int kStep = 25;
inline constexpr int kHeight = 22;
constexpr int rowTop(int row) {
    return kTop + row * kStep;
}

// The phase slot each row edits (the slot 5 of the plain running time has no row).
inline constexpr std::array<int, kCount> kSlots = {0, 1, 2, 3, 4, 6, 7};

// The row of a phase slot, or -1 for the slot without a row.
constexpr int rowOfSlot(int slot) {
    for (int row = 0; row < kCount; ++row)
        if (kSlots[size_t(row)] == slot)
            return row;
    return -1;
}

// The caption of a row as the pages show it and a screen reader says it.
inline QString caption(int row) {
    static const char* const captions[kCount] = {
        QT_TRANSLATE_NOOP("PhaseRows", "标准"),  QT_TRANSLATE_NOOP("PhaseRows", "报警1"),
        QT_TRANSLATE_NOOP("PhaseRows", "报警2"), QT_TRANSLATE_NOOP("PhaseRows", "报警3"),
        QT_TRANSLATE_NOOP("PhaseRows", "报警4"), QT_TRANSLATE_NOOP("PhaseRows", "读秒"),
        QT_TRANSLATE_NOOP("PhaseRows", "超时")};
    return QCoreApplication::translate("PhaseRows", captions[row]);
}

// The English stem of the row's control names ("alarm2Minutes").
inline QString nameStem(int row) {
    static const char* const stems[kCount] = {"start",  "alarm1",       "alarm2",  "alarm3",
                                              "alarm4", "finalSeconds", "overtime"};
    return QLatin1String(stems[row]);
}

} // namespace phase_rows
