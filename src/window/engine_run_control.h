#pragma once

#include "run_control.h"

#include <functional>

class TimerEngine;

// The timing engine as the remote server sees it: its commands with the
// menu's rules, its snapshot as the state object, and one changed() for all
// of its signals.
class EngineRunControl : public RunControl {
    Q_OBJECT
public:
    // blocked: while it holds, every command is refused (the settings dialog is open).
    explicit EngineRunControl(TimerEngine& engine, std::function<bool()> blocked = {}, QObject* parent = nullptr);

    RunStatus status() const override;
    bool start() override;
    bool stop() override;
    bool pause() override;
    bool resume() override;
    bool reset() override;
    bool selectStage(int number) override;
    bool adjust(int seconds) override;
    bool setMessage(const QString& text) override;
    // The blocked function's answer may have changed (the settings dialog opened or closed): tell the remote.
    void blockedChanged() { emit changed(); }
    // Whether the stage blinks the speaker's message (the console's 闪烁), a view's choice the engine does not know.
    void setMessageBlink(bool on);

private:
    bool mayCommand() const;

    TimerEngine& m_engine;
    std::function<bool()> m_blocked;
    bool m_messageBlink = false;
};
