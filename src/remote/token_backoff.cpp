#include "token_backoff.h"

#include <QElapsedTimer>

#include <iterator>
#include <memory>

TokenBackoff::TokenBackoff(Policy policy, Clock clock) : m_policy(policy), m_clock(std::move(clock)) {
    if (!m_clock) {
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        m_clock = [started] { return started->elapsed(); };
    }
}

qint64 TokenBackoff::now() const {
    return m_clock();
}

qint64 TokenBackoff::delayFor(int failures) const {
    const int beyond = failures - m_policy.freeFailures;
    if (beyond <= 0)
        return 0;
    qint64 delay = m_policy.firstDelayMs;
    for (int i = 1; i < beyond && delay < m_policy.maxDelayMs; ++i)
        delay *= 2;
    return qMin<qint64>(delay, m_policy.maxDelayMs);
}

qint64 TokenBackoff::failure(const QHostAddress& address) {
    const qint64 t = now();
    auto it = m_entries.find(address);
    if (it == m_entries.end()) {
        makeRoom();
        it = m_entries.insert(address, Entry{});
    } else if (t - it->last >= m_policy.forgetMs) {
        *it = Entry{};
    }
    ++it->failures;
    it->last = t;
    return delayFor(it->failures);
}

qint64 TokenBackoff::pendingDelay(const QHostAddress& address) const {
    const auto it = m_entries.constFind(address);
    if (it == m_entries.cend() || now() - it->last >= m_policy.forgetMs)
        return delayFor(1);
    return delayFor(it->failures + 1);
}

void TokenBackoff::makeRoom() {
    if (m_entries.size() < m_policy.maxAddresses)
        return;
    const qint64 t = now();
    for (auto it = m_entries.begin(); it != m_entries.end();)
        it = t - it->last >= m_policy.forgetMs ? m_entries.erase(it) : std::next(it);
    if (m_entries.size() < m_policy.maxAddresses)
        return;
    auto stalest = m_entries.begin();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->last < stalest->last)
            stalest = it;
    m_entries.erase(stalest);
}
