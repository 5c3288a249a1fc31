#pragma once

#include "run_control.h"

class AALabel;
class IniFile;
class TimerEngine;

// The timing engine as the remote server sees it: its commands with the
// menu's rules, its snapshot as the state object, and one changed() for all
// of its signals. The title lines are read from the window's labels, the
// colours from the settings of the phase whose look is shown.
class EngineRunControl : public RunControl {
    Q_OBJECT
public:
    EngineRunControl(TimerEngine& engine, const IniFile& ini, const AALabel& title1, const AALabel& title2,
                     QObject* parent = nullptr);

    RunStatus status() const override;
    bool start() override;
    bool stop() override;
    bool pause() override;
    bool resume() override;
    bool reset() override;
    bool selectStage(int number) override;
    bool adjust(int seconds) override;
    bool setMessage(const QString& text) override;

private:
    bool mayCommand() const;

    TimerEngine& m_engine;
    const IniFile& m_ini;
    const AALabel& m_title1;
    const AALabel& m_title2;
};
