#include "rundown.h"

#include <QSet>

#include <algorithm>

namespace {

bool allValid(const std::vector<RundownItem>& items) {
    return std::all_of(items.begin(), items.end(), [](const RundownItem& i) { return itemProblem(i).isEmpty(); });
}

} // namespace

Rundown::Rundown(QObject* parent) : QObject(parent) {}

bool Rundown::insertItems(int at, const std::vector<RundownItem>& items) {
    if (at < 0 || at > count() || items.empty() || count() + qsizetype(items.size()) > RundownLimits::maxItems ||
        !allValid(items))
        return false;
    const int last = at + int(items.size()) - 1;
    emit itemsAboutToBeInserted(at, last);
    m_items.insert(m_items.begin() + at, items.begin(), items.end());
    m_progress.insert(m_progress.begin() + at, items.size(), ItemProgress{});
    std::vector<QString> ids(items.size());
    std::generate(ids.begin(), ids.end(), newItemId);
    m_ids.insert(m_ids.begin() + at, ids.begin(), ids.end());
    emit itemsInserted(at, last);
    if (m_current >= at)
        changeCurrent(m_current + int(items.size()));
    emit changed();
    return true;
}

bool Rundown::duplicate(int index) {
    if (!isValidIndex(index))
        return false;
    const RundownItem copy = item(index);
    return insertItems(index + 1, {copy});
}

bool Rundown::removeItems(int first, int n) {
    if (n <= 0 || first < 0 || first + n > count())
        return false;
    const int last = first + n - 1;
    emit itemsAboutToBeRemoved(first, last);
    m_items.erase(m_items.begin() + first, m_items.begin() + first + n);
    m_progress.erase(m_progress.begin() + first, m_progress.begin() + first + n);
    m_ids.erase(m_ids.begin() + first, m_ids.begin() + first + n);
    emit itemsRemoved(first, last);
    if (m_current > last)
        changeCurrent(m_current - n);
    else if (m_current >= first)
        changeCurrent(-1);
    emit changed();
    return true;
}

bool Rundown::move(int from, int to) {
    if (!isValidIndex(from) || !isValidIndex(to) || from == to)
        return false;
    emit itemAboutToBeMoved(from, to);
    const auto rotate = [from, to](auto& list) {
        if (from < to)
            std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
        else
            std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
    };
    rotate(m_items);
    rotate(m_progress);
    rotate(m_ids);
    emit itemMoved(from, to);
    if (m_current == from)
        changeCurrent(to);
    else if (from < m_current && m_current <= to)
        changeCurrent(m_current - 1);
    else if (to <= m_current && m_current < from)
        changeCurrent(m_current + 1);
    emit changed();
    return true;
}

bool Rundown::setItem(int index, const RundownItem& newItem) {
    if (!isValidIndex(index) || !itemProblem(newItem).isEmpty())
        return false;
    if (m_items[std::size_t(index)] == newItem)
        return true;
    m_items[std::size_t(index)] = newItem;
    emit itemChanged(index);
    emit changed();
    return true;
}

bool Rundown::replaceAll(const std::vector<RundownItem>& items, int current, const std::vector<QString>& ids) {
    if (qsizetype(items.size()) > RundownLimits::maxItems || current < -1 || current >= qsizetype(items.size()) ||
        !allValid(items))
        return false;
    emit aboutToBeReset();
    m_items = items;
    m_progress.assign(items.size(), ItemProgress{});
    m_ids.assign(items.size(), QString());
    QSet<QString> taken;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QString given = i < ids.size() ? ids[i] : QString();
        m_ids[i] = isItemId(given) && !taken.contains(given) ? given : newItemId();
        taken.insert(m_ids[i]);
    }
    emit wasReset();
    changeCurrent(current);
    emit changed();
    return true;
}

bool Rundown::setCurrent(int index) {
    if (index != -1 && !isValidIndex(index))
        return false;
    changeCurrent(index);
    return true;
}

void Rundown::markStarted(int index, const QDateTime& when) {
    if (!isValidIndex(index))
        return;
    // A restart of the item begins its run anew.
    m_progress[std::size_t(index)] = ItemProgress{when.toSecsSinceEpoch(), std::nullopt};
    emit progressChanged(index);
}

void Rundown::markEnded(int index, const QDateTime& when) {
    if (!isValidIndex(index) || !m_progress[std::size_t(index)].started)
        return;
    m_progress[std::size_t(index)].ended = when.toSecsSinceEpoch();
    emit progressChanged(index);
}

void Rundown::clearProgress(int keep) {
    for (int i = 0; i < count(); ++i) {
        if (i != keep && m_progress[std::size_t(i)] != ItemProgress{}) {
            m_progress[std::size_t(i)] = {};
            emit progressChanged(i);
        }
    }
}

void Rundown::changeCurrent(int index) {
    if (index == m_current)
        return;
    m_current = index;
    emit currentChanged(index);
}
