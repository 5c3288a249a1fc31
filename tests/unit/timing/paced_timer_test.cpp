// The real Qt timer behind the tick, run with a short period in an event loop.
#include "engine_fixture.h"
#include "paced_timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr int kPeriod = 20;

// Runs the event loop until done() holds or timeoutMs passes.
template <typename Done> bool spinUntil(Done done, int timeoutMs = 3000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

void spinFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(PacedTimer, TicksOnItsOwnThreadUntilDisabled) {
    PacedTimer timer(nullptr, kPeriod);
    int ticks = 0;
    bool onMainThread = true;
    QObject::connect(&timer, &PacedTimer::tick, [&] {
        ++ticks;
        onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    timer.setEnabled(true);
    ASSERT_TRUE(spinUntil([&] { return ticks >= 5; }));
    EXPECT_TRUE(onMainThread);
    timer.setEnabled(false);
    const int atStop = ticks;
    spinFor(3 * kPeriod);
    EXPECT_EQ(ticks, atStop);
}

TEST(PacedTimer, KeepsToTheGridWhenTheHandlerIsSlow) {
    constexpr int period = 40;
    constexpr int n = 15;
    PacedTimer timer(nullptr, period);
    QObject::connect(&timer, &PacedTimer::tick, [&] {
        QElapsedTimer busy;
        busy.start();
        while (busy.elapsed() < period / 2) {
        }
    });
    QElapsedTimer wall;
    wall.start();
    timer.setEnabled(true);
    // Grid points reached, whether delivered or lost to a descheduled thread.
    ASSERT_TRUE(spinUntil([&] { return timer.schedule().delivered() + timer.schedule().dropped() >= n; }));
    // Chained intervals would need n × 60 ms; the grid keeps n × 40 ms. The
    // bound leaves a loaded machine all the room short of the chained time.
    EXPECT_GE(wall.elapsed(), n * period - 2);
    EXPECT_LT(wall.elapsed(), n * period * 3 / 2 - 50);
}

TEST(PacedTimer, NestedEventLoopInTheHandlerDoesNotReenterIt) {
    PacedTimer timer(nullptr, kPeriod);
    int depth = 0;
    int maxDepth = 0;
    int ticks = 0;
    QObject::connect(&timer, &PacedTimer::tick, [&] {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        if (++ticks == 1)
            spinFor(5 * kPeriod); // a message box would do this
        --depth;
    });
    timer.setEnabled(true);
    ASSERT_TRUE(spinUntil([&] { return ticks >= 4; }));
    EXPECT_EQ(maxDepth, 1);
}

TEST(PacedTimer, EnablingRestartsTheGridFromNow) {
    PacedTimer timer(nullptr, kPeriod);
    timer.setEnabled(true);
    spinFor(3 * kPeriod);
    timer.setEnabled(false);
    spinFor(kPeriod / 2);
    timer.setEnabled(true);
    EXPECT_EQ(timer.schedule().delivered(), 0);
    int ticks = 0;
    QObject::connect(&timer, &PacedTimer::tick, [&] { ++ticks; });
    ASSERT_TRUE(spinUntil([&] { return ticks >= 1; }));
}

TEST(PacedTimer, DisablingInsideTheTickStopsIt) {
    PacedTimer timer(nullptr, kPeriod);
    int ticks = 0;
    QObject::connect(&timer, &PacedTimer::tick, [&] {
        ++ticks;
        timer.setEnabled(false);
    });
    timer.setEnabled(true);
    ASSERT_TRUE(spinUntil([&] { return ticks >= 1; }));
    spinFor(3 * kPeriod);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.isEnabled());
}

// The window's wiring: the engine switches the timer, the timer ticks the engine.
TEST(PacedTimer, DrivesTheEngineToTheAutomaticStop) {
    EngineFixture f;
    PacedTimer timer(nullptr, kPeriod);
    QObject::connect(&f.engine, &TimerEngine::tickEnabledChanged, &timer, &PacedTimer::setEnabled);
    QObject::connect(&timer, &PacedTimer::tick, [&] { f.engine.tick(); });
    f.writeIni("[SYSTEM]\njsMode=1\nAutoStop=1\n[TIME]\nTime_H_ST1=0\nTime_M_ST1=0\nTime_S_ST1=3\n");
    f.applySettings();
    EXPECT_FALSE(timer.isEnabled());
    f.engine.start();
    EXPECT_TRUE(timer.isEnabled());
    ASSERT_TRUE(spinUntil([&] { return !f.engine.tickRunning(); }));
    EXPECT_FALSE(timer.isEnabled());
    EXPECT_EQ(f.view.timeText, "00:00:00");
    EXPECT_EQ(f.view.noteText, QString::fromUtf8("时间到"));
    EXPECT_EQ(timer.schedule().delivered(), 6);
}

TEST(PacedTimer, RunsPermanentlyInTimeOfDayMode) {
    EngineFixture f;
    PacedTimer timer(nullptr, kPeriod);
    QObject::connect(&f.engine, &TimerEngine::tickEnabledChanged, &timer, &PacedTimer::setEnabled);
    QObject::connect(&timer, &PacedTimer::tick, [&] { f.engine.tick(); });
    f.writeIni("[SYSTEM]\njsMode=2\n");
    f.applySettings();
    EXPECT_TRUE(timer.isEnabled());
    const int before = f.view.timeTextCount;
    ASSERT_TRUE(spinUntil([&] { return f.view.timeTextCount >= before + 4; }));
    f.engine.stop();
    EXPECT_TRUE(timer.isEnabled());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
