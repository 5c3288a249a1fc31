#pragma once

#include "config_host.h"
#include "timer_engine.h"

class TimerWindow;

// The timer window as the settings dialog sees it.
class MainConfigHost : public ConfigHost {
public:
    MainConfigHost(TimerWindow& window, TimerEngine& engine, SoundPlayer& player)
        : m_window(window), m_player(player), m_stage(engine.state().stage) {}

    AALabel& title1() override;
    AALabel& Title2() override;
    AALabel& lbl() override;
    AALabel& lblnote() override;
    AALabel& lblGroup() override;
    void CenterLabel(AALabel& label) override;
    void previewGradientStartColor(qint32 colorValue) override;
    void previewGradientStopColor(qint32 colorValue) override;
    void previewColorStyle(int colorStyle) override;
    void previewImageStyle(int imageStyle) override;
    bool isStayOnTop() const override;
    int currentStage() const override;
    void setCurrentStage(int stage) override;
    void markHotkeysChanged() override;
    QString appDir() const override;
    SoundPlayer& soundPlayer() override { return m_player; }

private:
    TimerWindow& m_window;
    SoundPlayer& m_player;
    int m_stage; // the stage the dialog edits; the window returns to stage 1 after the dialog anyway
};
