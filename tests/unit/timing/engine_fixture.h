#pragma once

#include "fakes.h"
#include "ini_file.h"
#include "ini_text.h"
#include "settings.h"
#include "timer_engine.h"

#include <QFile>
#include <QStringEncoder>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << s.toStdString();
}

// An engine on a settings file in a fresh directory, which is also the
// program's directory, with a fake front end, clock and sound player.
class EngineFixture {
public:
    EngineFixture() { view.attach(engine); }

    // Replaces js.ini with text (written in the file's own encoding).
    void writeIni(const QString& text) {
        WriteIniText(m_dir.filePath("js.ini"), text);
        settings.reload();
    }

    // Creates a file in the program's directory and returns its full path.
    QString makeFile(const QString& name) {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("RIFF");
        return path;
    }

    void applySettings() { engine.applySettings(); }

    void start() {
        engine.start();
        m_elapsed = 0;
    }

    // One 500 ms tick, while it runs.
    void tick() {
        clock.advanceMs(500);
        if (engine.tickRunning())
            engine.tick();
    }

    // n counted seconds without AutoAdjust (two ticks each). Every phase
    // entered on the way is logged as "code@second".
    void runSeconds(int n) {
        for (int i = 0; i < n; ++i) {
            const qsizetype before = view.backgrounds.size();
            tick();
            tick();
            ++m_elapsed;
            for (qsizetype k = before; k < view.backgrounds.size(); ++k)
                phaseLog += (phaseLog.isEmpty() ? "" : " ") + view.backgrounds[k] + "@" + QString::number(m_elapsed);
        }
    }

    const TimingState& st() const { return engine.state(); }
    RunState runState() const { return engine.runState(); }

    static QString triple(int h, int m, int s) { return QString("%1:%2:%3").arg(h).arg(m).arg(s); }
    QString shown() const { return triple(st().shownHours, st().shownMinutes, st().shownSeconds); }
    QString run() const { return triple(st().countHours, st().countMinutes, st().countSeconds); }
    QString appDir() const { return m_dir.path() + "/"; }
    // The sounds played since the last call, as slot digits of files named s<slot>.wav: "1 6 7".
    QString sounds() {
        QStringList played;
        for (const QString& entry : player.log)
            if (entry.startsWith("play "))
                played << entry.right(5).left(1);
        player.log.clear();
        return played.join(' ');
    }

private:
    QTemporaryDir m_dir;
    int m_elapsed = 0;

public:
    IniFile ini{m_dir.filePath("js.ini")};
    Settings settings{ini};
    FakeClock clock;
    FakeSoundPlayer player;
    TimerEngine engine{settings, clock, player, appDir()};
    FakeFrontEnd view;
    QString phaseLog;
};

class EngineTest : public ::testing::Test, public EngineFixture {};
