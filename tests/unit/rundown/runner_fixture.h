#pragma once

// The rundown on the real timing engine, on the fake clock the engine's tests use.
#include "engine_fixture.h"
#include "rundown.h"
#include "rundown_fields.h"
#include "rundown_runner.h"

#include <QCoreApplication>

inline RundownItem item(const QString& title, int seconds, ItemCountMode mode = ItemCountMode::Down,
                        EndAction end = EndAction::None, int stage = 1) {
    RundownItem it;
    it.title = title;
    it.durationSeconds = seconds;
    it.mode = mode;
    it.endAction = end;
    it.stage = stage;
    return it;
}

class RunnerTest : public EngineTest {
protected:
    void SetUp() override {
        writeIni("[SYSTEM]\njsMode=1\nAutoStop=1\n[TIME]\nName_2=讨论\nNote_ST2=讨论开始\nT62=1\nTime_S_djs2=5\n");
        applySettings();
        QCoreApplication::processEvents(); // the rundown's answer to the settings (nothing current yet)
    }
    // Ticks of half a second with the event loop between them (the end actions come through it).
    void runFor(int seconds) {
        for (int i = 0; i < 2 * seconds; ++i) {
            tick();
            QCoreApplication::processEvents();
        }
    }
    QString progressText(int i) const {
        const ItemProgress& p = rundown.progress(i);
        const auto text = [](const std::optional<qint64>& t) {
            return t ? QDateTime::fromSecsSinceEpoch(*t).time().toString("HH:mm:ss") : QStringLiteral("-");
        };
        return text(p.started) + "→" + text(p.ended);
    }

    Rundown rundown;
    RundownRunner runner{rundown, engine, clock};
};
