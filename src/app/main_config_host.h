#pragma once

#include "config_host.h"
#include "timer_engine.h"

class TimerWindow;

// The timer window as the settings dialog sees it.
class MainConfigHost : public ConfigHost {
public:
    MainConfigHost(TimerWindow& window, TimerEngine& engine, SoundPlayer& player)
        : m_window(window), m_player(player), m_group(engine.state().cur_group) {}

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
    QString cur_group() const override;
    void set_cur_group(const QString& group) override;
    void set_hotkey_changed() override;
    QString appDir() const override;
    SoundPlayer& soundPlayer() override { return m_player; }

private:
    TimerWindow& m_window;
    SoundPlayer& m_player;
    QString m_group; // the stage the dialog edits; the window returns to stage 1 after the dialog anyway
};
