#pragma once

#include <QHash>
#include <QHostAddress>

#include <functional>

// Slows the guessing of the token: after a few wrong tokens from one address,
// each further wrong one is answered only after a wait that doubles with
// every failure up to a ceiling, so that a guesser gets a handful of answers
// a second at most. The right token and other addresses are never slowed;
// an address is forgotten after a quiet while. A missing token is no guess
// and does not count.
class TokenBackoff {
public:
    struct Policy {
        int freeFailures = 5;
        int firstDelayMs = 250;
        int maxDelayMs = 8000;
        int forgetMs = 5 * 60 * 1000; // quiet this long: the address starts afresh
        int maxAddresses = 4096;      // the table's bound; the stalest address goes first
    };
    using Clock = std::function<qint64()>; // milliseconds, never going back

    TokenBackoff(Policy policy, Clock clock);

    // Records a wrong token from address; returns how long its answer must
    // wait, 0 while the address is within its free failures.
    qint64 failure(const QHostAddress& address);
    // The wait the next failure from address would get.
    qint64 pendingDelay(const QHostAddress& address) const;
    void clear() { m_entries.clear(); }

private:
    struct Entry {
        int failures = 0;
        qint64 last = 0;
    };
    qint64 now() const;
    qint64 delayFor(int failures) const;
    void makeRoom();

    Policy m_policy;
    Clock m_clock;
    QHash<QHostAddress, Entry> m_entries;
};
