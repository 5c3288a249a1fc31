#pragma once

#include "rundown_control.h"
#include "rundown_runner.h"

class Clock;
class Rundown;
class TimerEngine;

// The rundown and its runner as the remote server sees them.
class RundownRemote : public RundownControl {
    Q_OBJECT
public:
    RundownRemote(Rundown& rundown, RundownRunner& runner, const TimerEngine& engine, const Clock& clock,
                  QObject* parent = nullptr);

    QJsonObject rundownJson() const override;
    std::optional<RundownStatus> status() const override;
    RundownResult replace(const QByteArray& json) override;
    RundownResult next() override;
    RundownResult previous() override;
    RundownResult load(int number) override;
    RundownResult resetProgress() override;

private:
    RundownResult answer(LoadRefusal refusal, int number) const;

    Rundown& m_rundown;
    RundownRunner& m_runner;
    const TimerEngine& m_engine;
    const Clock& m_clock;
    quint64 m_revision = 0; // counts the edits of the items
};
