#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

// The rundown as the state object shows it ("rundown" in /api/state).
struct RundownStatus {
    int index = 0; // the loaded item counted from 1, 0 when none
    QString title; // of the loaded item
    QString next;  // the title of the item after it (the first before any is loaded)
    qint64 offsetSeconds = 0; // behind the plan; negative: ahead
    std::optional<QDateTime> plannedEnd;
    std::optional<QDateTime> projectedEnd;
    // Changes with every edit of the items, so that a page showing the list knows when to fetch it again.
    quint64 revision = 0;

    bool operator==(const RundownStatus&) const = default;
};

// The answer to a command or a replacement: done, or refused with an HTTP
// status (400 malformed, 404 no such item, 409 not now) and its real reason.
struct RundownResult {
    int status = 200;
    QString error;
    int badIndex = 0; // 400: the first bad item, counted from 1; 0 for the document as a whole
    bool ok() const { return status == 200; }
};

// What the remote server drives and observes of the event's rundown. The
// program implements it over the rundown and its runner; items count from 1
// here, as the console shows them.
class RundownControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QJsonObject rundownJson() const = 0;             // {"items": [...], "current": i}
    virtual std::optional<RundownStatus> status() const = 0; // none without items
    virtual RundownResult replace(const QByteArray& json) = 0;
    virtual RundownResult next() = 0;
    virtual RundownResult previous() = 0;
    virtual RundownResult load(int number) = 0; // from 1
    // The event begins afresh: the items forget when they ran (the one under way keeps its start).
    virtual RundownResult resetProgress() { return {404, QStringLiteral("no progress to reset")}; }

signals:
    void changed(); // the items, the loaded item or the schedule figures may have changed
};
