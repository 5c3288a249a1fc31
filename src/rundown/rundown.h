#pragma once

#include "rundown_item.h"

#include <QObject>

#include <vector>

// The event's agenda: an ordered list of items, the one loaded now (the
// current item) and when each item actually ran. Each item carries an id of
// its own, given when it enters the list and moving with it, under which its
// progress is kept across a restart. Every edit refuses what
// would break the limits (an invalid item, more than the maximum count) and
// says so by its return value, so the list stays valid at all times. The
// signals come in the pairs a Qt item model needs (about to / done), then
// changed() once for any edit of the plan, which is when the file is written.
class Rundown : public QObject {
    Q_OBJECT
public:
    explicit Rundown(QObject* parent = nullptr);

    int count() const { return int(m_items.size()); }
    const RundownItem& item(int index) const { return m_items[std::size_t(index)]; }
    const std::vector<RundownItem>& items() const { return m_items; }
    const ItemProgress& progress(int index) const { return m_progress[std::size_t(index)]; }
    const QString& id(int index) const { return m_ids[std::size_t(index)]; }
    const std::vector<QString>& ids() const { return m_ids; }
    int current() const { return m_current; } // -1: none loaded
    const RundownItem* currentItem() const { return isValidIndex(m_current) ? &item(m_current) : nullptr; }
    bool isValidIndex(int index) const { return index >= 0 && index < count(); }

    // Inserts items before index at (count() appends); false, changing nothing,
    // when one is invalid, at is out of range or the list would grow too long.
    bool insertItems(int at, const std::vector<RundownItem>& items);
    bool append(const RundownItem& item) { return insertItems(count(), {item}); }
    bool duplicate(int index); // a copy right after the item
    bool removeItems(int first, int count);
    bool move(int from, int to); // to: the item's index afterwards
    bool setItem(int index, const RundownItem& item);
    // The whole list at once (an import, the remote API, the file); current -1
    // for none. ids: those the items had in the file; an item without one, or
    // with one taken by an item before it, gets a new one.
    bool replaceAll(const std::vector<RundownItem>& items, int current = -1, const std::vector<QString>& ids = {});

    bool setCurrent(int index); // -1 for none
    // What the run reports; the schedule figures come from these.
    void markStarted(int index, const QDateTime& when);
    void markEnded(int index, const QDateTime& when);
    void clearProgress(int keep = -1); // all but the progress of item keep

signals:
    void itemsAboutToBeInserted(int first, int last);
    void itemsInserted(int first, int last);
    void itemsAboutToBeRemoved(int first, int last);
    void itemsRemoved(int first, int last);
    void itemAboutToBeMoved(int from, int to);
    void itemMoved(int from, int to);
    void itemChanged(int index);
    void aboutToBeReset();
    void wasReset();
    void currentChanged(int index);
    void progressChanged(int index);
    void changed(); // after any edit of the items: time to save

private:
    void changeCurrent(int index);

    std::vector<RundownItem> m_items;
    std::vector<ItemProgress> m_progress; // one per item, moving with it
    std::vector<QString> m_ids;           // one per item, moving with it
    int m_current = -1;
};
