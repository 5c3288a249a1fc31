#pragma once

#include "run_control.h"

#include <initializer_list>

// A run with the menu's rules in their simplest form: enough to tell an
// allowed command (200) from a refused one (409) and to watch what arrived.
class FakeRunControl : public RunControl {
public:
    RunStatus st = named();
    QStringList calls; // "start", "stage 3", "adjust 60", "message 请加快"

    RunStatus status() const override { return st; }

    bool start() override {
        return move("start", {RemoteRunState::Ready, RemoteRunState::Stopped}, RemoteRunState::Running);
    }
    bool stop() override {
        return move("stop", {RemoteRunState::Running, RemoteRunState::Paused}, RemoteRunState::Stopped);
    }
    bool pause() override { return move("pause", {RemoteRunState::Running}, RemoteRunState::Paused); }
    bool resume() override { return move("continue", {RemoteRunState::Paused}, RemoteRunState::Running); }
    bool reset() override {
        return move("reset", {RemoteRunState::Running, RemoteRunState::Paused, RemoteRunState::Stopped},
                    RemoteRunState::Ready);
    }
    bool selectStage(int number) override {
        if (!in({RemoteRunState::Ready, RemoteRunState::Stopped}))
            return false;
        calls << QStringLiteral("stage %1").arg(number);
        st.stageNumber = number;
        emit changed();
        return true;
    }
    bool adjust(int seconds) override {
        if (!in({RemoteRunState::Running, RemoteRunState::Paused}))
            return false;
        calls << QStringLiteral("adjust %1").arg(seconds);
        st.s += seconds;
        emit changed();
        return true;
    }
    bool setMessage(const QString& text) override {
        calls << QStringLiteral("message %1").arg(text);
        st.message = text;
        emit changed();
        return true;
    }

    // Every command refused from now on, and why (the settings dialog opened); RemoteLock::None takes them again.
    void lock(RemoteLock why) {
        st.lock = why;
        emit changed();
    }

    // A tick of the run: a new read-out.
    void show(const QString& display) {
        st.display = display;
        emit changed();
    }

private:
    // Every stage named, so that each may be chosen.
    static RunStatus named() {
        RunStatus status;
        for (int g = 0; g < 8; ++g)
            status.stageNames[std::size_t(g)] = QStringLiteral("阶段%1").arg(g + 1);
        return status;
    }
    bool in(std::initializer_list<RemoteRunState> states) const {
        for (RemoteRunState s : states)
            if (st.state == s)
                return true;
        return false;
    }
    bool move(const char* name, std::initializer_list<RemoteRunState> from, RemoteRunState to) {
        if (!in(from))
            return false;
        calls << QString::fromLatin1(name);
        st.state = to;
        emit changed();
        return true;
    }
};
