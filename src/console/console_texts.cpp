#include "console_texts.h"

#include "rundown.h"
#include "rundown_format.h"
#include "run_types.h"

#include <QCoreApplication>

namespace {

const QString kNone = QStringLiteral("—");

QString itemText(const Rundown& rundown, int index) {
    if (!rundown.isValidIndex(index))
        return kNone;
    const RundownItem& item = rundown.item(index);
    QString text = QStringLiteral("%1. %2").arg(index + 1).arg(item.title);
    if (!item.speaker.isEmpty())
        text += QStringLiteral(" · ") + item.speaker;
    return text;
}

QString timeText(const std::optional<qint64>& when) {
    return when ? timeOfDayText(*when) : kNone;
}

} // namespace

ScheduleTexts describeSchedule(const Rundown& rundown, const ScheduleFigures& figures) {
    ScheduleTexts texts;
    const int current = rundown.current();
    texts.current = itemText(rundown, current);
    texts.next = itemText(rundown, current + 1);
    texts.offset = rundown.count() > 0 ? offsetText(figures.offsetSeconds) : kNone;
    texts.plannedEnd = timeText(figures.plannedEnd);
    texts.projectedEnd = timeText(figures.projectedEnd);
    return texts;
}

QString runStateText(RunState state) {
    switch (state) {
    case RunState::Running:
        return QCoreApplication::translate("Console", "计时中");
    case RunState::Paused:
        return QCoreApplication::translate("Console", "已暂停");
    case RunState::Stopped:
        return QCoreApplication::translate("Console", "已停止");
    case RunState::Clock:
        return QCoreApplication::translate("Console", "时钟");
    case RunState::Ready:
        break;
    }
    return QCoreApplication::translate("Console", "就绪");
}
