#pragma once

#include "clock.h"

#include <QDateTime>

// A clock that moves only when told.
class FakeClock : public Clock {
public:
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& t) { m_now = t; }
    void advanceMs(qint64 ms) { m_now = m_now.addMSecs(ms); }

private:
    QDateTime m_now{QDate(2024, 3, 1), QTime(12, 0, 0)};
};
