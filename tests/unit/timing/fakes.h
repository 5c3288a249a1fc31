#pragma once

#include "fake_clock.h"
#include "sound_player.h"
#include "timer_engine.h"

#include <QObject>
#include <QStringList>

#include <stdexcept>
#include <utility>
#include <vector>

// A front end that draws nothing: it records what the engine's signals told it.
class FakeFrontEnd {
public:
    void attach(TimerEngine& engine) {
        title = engine.snapshot().title; // a front end starts from the snapshot
        QObject::connect(&engine, &TimerEngine::readOutChanged, [this](const QString& text) {
            timeText = text;
            ++timeTextCount;
        });
        QObject::connect(&engine, &TimerEngine::noteChanged, [this](const QString& text) { noteText = text; });
        QObject::connect(&engine, &TimerEngine::stageChanged, [this](int stage, const QString& name) {
            defaultStage = stage;
            groupText = name;
        });
        QObject::connect(&engine, &TimerEngine::titleChanged, [this](const QString& t) { title = t; });
        QObject::connect(&engine, &TimerEngine::warning, [this](const QString& text) { messages << text; });
        QObject::connect(&engine, &TimerEngine::tickEnabledChanged, [this](bool on) { tick = on; });
        QObject::connect(&engine, &TimerEngine::lookChanged, [this](Phase p) { backgrounds << phaseCode(p); });
        QObject::connect(&engine, &TimerEngine::phaseEntered, [this](Phase p, Phase previous) {
            if (p != Phase::Start)
                flashes.emplace_back(phaseCode(p), phaseCode(previous));
        });
        QObject::connect(&engine, &TimerEngine::startingRun, [this] { ++startsBegun; });
    }

    QString timeText;
    int timeTextCount = 0;
    QString noteText;
    QString groupText;
    int defaultStage = 0;
    QString title;
    QStringList messages;
    bool tick = false;
    QStringList backgrounds; // the phase codes whose look was applied
    std::vector<std::pair<QString, QString>> flashes;
    int startsBegun = 0;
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
