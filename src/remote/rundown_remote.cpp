#include "rundown_remote.h"

#include "clock.h"
#include "rundown.h"
#include "rundown_json.h"
#include "rundown_schedule.h"
#include "timer_engine.h"

#include <algorithm>

namespace {
QString runStateWord(RunState state) {
    return state == RunState::Paused ? QStringLiteral("paused") : QStringLiteral("running");
}

QDateTime utc(qint64 secondsSinceEpoch) {
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::UTC);
}

// Where the running item lands in the new list: the document's current item,
// or else the first one just like it; -1 when the list would drop it.
int keptRunningItem(const RundownDocument& document, const RundownItem& running) {
    if (document.current >= 0)
        return document.current;
    const auto found = std::find(document.items.begin(), document.items.end(), running);
    return found == document.items.end() ? -1 : int(found - document.items.begin());
}
} // namespace

RundownRemote::RundownRemote(Rundown& rundown, RundownRunner& runner, const TimerEngine& engine, const Clock& clock,
                             QObject* parent)
    : RundownControl(parent), m_rundown(rundown), m_runner(runner), m_engine(engine), m_clock(clock) {
    connect(&rundown, &Rundown::changed, this, [this] {
        ++m_revision;
        emit changed();
    });
    connect(&rundown, &Rundown::currentChanged, this, &RundownControl::changed);
    connect(&rundown, &Rundown::progressChanged, this, &RundownControl::changed);
}

QJsonObject RundownRemote::rundownJson() const {
    return rundownToJson(m_rundown.items(), m_rundown.current());
}

std::optional<RundownStatus> RundownRemote::status() const {
    if (m_rundown.count() == 0)
        return std::nullopt;
    const ScheduleFigures figures = computeSchedule(m_rundown, m_clock.now());
    const int current = m_rundown.current();
    RundownStatus st;
    st.index = current + 1;
    if (current >= 0)
        st.title = m_rundown.item(current).title;
    if (m_rundown.isValidIndex(current + 1))
        st.next = m_rundown.item(current + 1).title;
    st.offsetSeconds = figures.offsetSeconds;
    st.revision = m_revision;
    if (figures.plannedEnd)
        st.plannedEnd = utc(*figures.plannedEnd);
    if (figures.projectedEnd)
        st.projectedEnd = utc(*figures.projectedEnd);
    return st;
}

RundownResult RundownRemote::replace(const QByteArray& json) {
    const RundownParseResult parsed = parseRundownJson(json);
    if (parsed.error)
        return {400, parsed.error->message(), parsed.error->index + 1};
    const RundownDocument& document = parsed.document;
    const int running = m_runner.runningItem();
    int current = document.current;
    if (running >= 0) {
        current = keptRunningItem(document, m_rundown.item(running));
        if (current < 0)
            return {409,
                    QStringLiteral("item %1 is %2: the new rundown must keep it (name it as \"current\")")
                        .arg(running + 1)
                        .arg(runStateWord(m_engine.runState()))};
    }
    // Progress stays with the running item and with every item that keeps its place unchanged.
    const std::vector<RundownItem> oldItems = m_rundown.items();
    std::vector<ItemProgress> oldProgress;
    oldProgress.reserve(std::size_t(m_rundown.count()));
    for (int i = 0; i < m_rundown.count(); ++i)
        oldProgress.push_back(m_rundown.progress(i));
    const ItemProgress runningProgress = running >= 0 ? oldProgress[std::size_t(running)] : ItemProgress{};
    const bool sameLoaded = m_rundown.isValidIndex(current) && current == m_rundown.current() &&
                            oldItems[std::size_t(current)] == document.items[std::size_t(current)];
    if (!m_rundown.replaceAll(document.items, current))
        return {400, QStringLiteral("the rundown was refused")};
    const auto restore = [this](int index, const ItemProgress& progress) {
        if (progress.started)
            m_rundown.markStarted(index, utc(*progress.started));
        if (progress.ended)
            m_rundown.markEnded(index, utc(*progress.ended));
    };
    for (std::size_t i = 0; i < std::min(oldItems.size(), document.items.size()); ++i)
        if (int(i) != current && oldItems[i] == document.items[i])
            restore(int(i), oldProgress[i]);
    if (running >= 0)
        restore(current, runningProgress);
    else if (current >= 0 && !sameLoaded)
        m_runner.load(current); // between runs the engine takes up the newly loaded item
    return {};
}

RundownResult RundownRemote::answer(LoadRefusal refusal, int number) const {
    switch (refusal) {
    case LoadRefusal::None:
        return {};
    case LoadRefusal::RunActive:
        if (m_engine.runState() == RunState::Clock)
            return {409, QStringLiteral("the time of day is shown (count mode of the settings): no item can be loaded")};
        return {409, QStringLiteral("an item is loaded only between runs; the run is %1")
                         .arg(runStateWord(m_engine.runState()))};
    case LoadRefusal::NoSuchItem:
        return {404, QStringLiteral("there is no item %1; the rundown has %2").arg(number).arg(m_rundown.count())};
    case LoadRefusal::NoNextItem:
        return {409, QStringLiteral("there is no next item")};
    case LoadRefusal::NoPreviousItem:
        return {409, QStringLiteral("there is no previous item")};
    }
    return {409, QString()};
}

RundownResult RundownRemote::next() {
    return answer(m_runner.next(), m_rundown.current() + 2);
}

RundownResult RundownRemote::previous() {
    return answer(m_runner.previous(), m_rundown.current());
}

RundownResult RundownRemote::load(int number) {
    return answer(m_runner.load(number - 1), number);
}

RundownResult RundownRemote::resetProgress() {
    m_runner.resetProgress();
    return {};
}
