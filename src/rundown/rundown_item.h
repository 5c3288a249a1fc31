#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

// How an item's run counts: down from its duration, up from zero, the time of
// day, or down to its planned end ("至结束时间").
enum class ItemCountMode { Down, Up, Clock, ToEnd };

// What happens when an item's run ends.
enum class EndAction { None, LoadNext, StartNext };

// One entry of the event's agenda: a talk, a break, a round of questions.
struct RundownItem {
    QString title;
    QString speaker;
    std::optional<QTime> plannedStart; // time of day; empty: follows the previous item
    int durationSeconds = 300;
    ItemCountMode mode = ItemCountMode::Down;
    int stage = 1; // the stage plan whose look, alarms and sounds the run uses
    QString note;
    EndAction endAction = EndAction::None;

    bool operator==(const RundownItem&) const = default;
};

// When an item actually ran, as reported from outside; not part of the plan.
// Seconds since the epoch: the schedule reads them for every item every second.
struct ItemProgress {
    std::optional<qint64> started;
    std::optional<qint64> ended;

    bool operator==(const ItemProgress&) const = default;
};

// Bounds that keep a rundown, its file and the console usable.
namespace RundownLimits {
inline constexpr int maxItems = 10000;
inline constexpr int maxTextLength = 10000;                         // characters of a title, speaker or note
inline constexpr int maxDurationSeconds = 99 * 3600 + 59 * 60 + 59; // what the read-out's hours can show
inline constexpr int firstStage = 1;
inline constexpr int lastStage = 8;
} // namespace RundownLimits

// The number of characters of text as a person counts them (an emoji is one).
int characterCount(const QString& text);

// Why item is not valid, or an empty text when it is.
QString itemProblem(const RundownItem& item);

// A new name for an item that no other item of any rundown is likely to
// share: what its progress is filed under, so that times never attach to
// another item after an edit, or to an item of another rundown.
QString newItemId();

// Whether text can be an item's id: 1 to 64 letters, digits, '-' or '_'.
bool isItemId(const QString& text);
