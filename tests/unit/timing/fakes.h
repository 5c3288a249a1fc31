#pragma once

#include "clock.h"
#include "sound_player.h"
#include "timer_view.h"

#include <QStringList>

#include <functional>

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

// A timer window that records what the engine asks of it. Items start in
// the Ready column, as the window's definition puts them.
class FakeView : public TimerView {
public:
    FakeView() {
        for (Item item : {Item::N_start, Item::cmdstart, Item::N_set, Item::cmdset, Item::N_quit, Item::cmdquit,
                          Item::N_about, Item::N_Help, Item::N_adjust, Item::N_smart})
            enabled[item] = true;
        for (Item item : {Item::N_stop, Item::cmdstop, Item::N_pause, Item::cmdpause})
            enabled[item] = false;
    }

    void setItemEnabled(Item item, bool on) override { enabled[item] = on; }
    bool isItemEnabled(Item item) const override { return enabled.at(item); }
    bool isItemVisible(Item item) const override {
        auto it = visible.find(item);
        return it == visible.end() || it->second;
    }
    void setItemCaption(Item item, const QString& caption) override { captions[item] = caption; }
    void focusItem(Item item) override { focused.push_back(item); }

    void setTimeText(const QString& text) override {
        timeText = text;
        ++timeTextCount;
    }
    void setNoteText(const QString& text) override {
        noteText = text;
        notes << text;
    }
    void setGroupText(const QString& text) override { groupText = text; }

    void setAppTitle(const QString& t) override { title = t; }
    bool isMinimized() const override { return minimized; }

    void showMessage(const QString& text) override { messages << text; }

    bool isAdjustChecked() const override { return adjustChecked; }
    void clickAdjust() override {
        adjustChecked = !adjustChecked;
        ++adjustClicks;
    }

    int showMode() const override { return mode; }

    void setTickEnabled(bool on) override {
        tick = on;
        if (onTickEnabled)
            onTickEnabled(on);
    }

    void ApplyPhaseBackground(const QString& phase) override { backgrounds << phase; }
    void StartBackgroundFlash(const QString& phase, const QString& prevPhase) override {
        flashes.emplace_back(phase, prevPhase);
    }

    bool isMuted() const override { return muted; }

    void setStageItem(int g, const QString& caption, bool isVisible) override {
        stageCaption[g] = caption;
        stageVisible[g] = isVisible;
    }
    void setStageActionEnabled(int g, bool on) override { stageActionEnabled[g] = on; }
    void setDefaultStageItem(int g) override { defaultStage = g; }

    std::map<Item, bool> enabled;
    std::map<Item, bool> visible;
    std::map<Item, QString> captions;
    std::vector<Item> focused;
    QString timeText;
    int timeTextCount = 0;
    QString noteText;
    QStringList notes;
    QString groupText;
    QString title;
    bool minimized = false;
    QStringList messages;
    bool adjustChecked = false;
    int adjustClicks = 0;
    int mode = 0;
    bool tick = false;
    std::function<void(bool)> onTickEnabled; // where a real Timer1 is wired
    QStringList backgrounds;
    std::vector<std::pair<QString, QString>> flashes;
    bool muted = false;
    std::map<int, QString> stageCaption;
    std::map<int, bool> stageVisible;
    std::map<int, bool> stageActionEnabled;
    int defaultStage = 0;
};

// A clock that moves only when told.
class FakeClock : public Clock {
public:
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& t) { m_now = t; }
    void advanceMs(qint64 ms) { m_now = m_now.addMSecs(ms); }

private:
    QDateTime m_now{QDate(2024, 3, 1), QTime(12, 0, 0)};
};

// Records "play <path>" and "stop" in order.
class FakeSoundPlayer : public SoundPlayer {
public:
    bool play(const QString& path, QString* error = nullptr) override {
        if (throwOnPlay)
            throw std::runtime_error("no audio device");
        log << QStringLiteral("play ") + path;
        if (!playSucceeds && error)
            *error = QStringLiteral("cannot decode");
        return playSucceeds;
    }
    void stop() override { log << QStringLiteral("stop"); }

    QStringList log;
    bool playSucceeds = true;
    bool throwOnPlay = false;
};
