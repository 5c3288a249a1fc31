#include "single_instance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <future>

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(runtime.isValid() && settings.isValid()); }
    QString file(const char* name) const { return settings.path() + "/" + name; }

    QTemporaryDir runtime;
    QTemporaryDir settings;
};

TEST_F(SingleInstanceTest, SecondStartRaisesTheFirstAndStops) {
    SingleInstance first(file("js.ini"), runtime.path());
    ASSERT_FALSE(first.handOverToRunning());
    int raised = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++raised; });

    // The second start blocks while it asks; the first answers from its event loop.
    SingleInstance second(settings.path() + "/./js.ini", runtime.path());
    auto handedOver = std::async(std::launch::async, [&] { return second.handOverToRunning(5000); });
    const QDeadlineTimer deadline(10000);
    while (handedOver.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(handedOver.get());
    const QDeadlineTimer signalDeadline(5000);
    while (raised == 0 && !signalDeadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(raised, 1);
}

TEST_F(SingleInstanceTest, AnotherSettingsFileRunsBeside) {
    SingleInstance first(file("js.ini"), runtime.path());
    ASSERT_FALSE(first.handOverToRunning());
    SingleInstance other(file("room2.ini"), runtime.path());
    EXPECT_FALSE(other.handOverToRunning(0));
    EXPECT_NE(first.lockPath(), other.lockPath());
}

TEST_F(SingleInstanceTest, LockOfAProcessThatDiedDoesNotBlock) {
    SingleInstance next(file("js.ini"), runtime.path());
    // The lock a killed copy leaves behind: its process id, now unused, and a socket file.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    waitpid(child, nullptr, 0);
    QFile lock(next.lockPath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(child) + "\nhoravox\n\n");
    lock.close();
    QFile socket(next.socketPath());
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();

    EXPECT_FALSE(next.handOverToRunning(2000));
    // And it now answers a later start itself.
    SingleInstance later(file("js.ini"), runtime.path());
    auto handedOver = std::async(std::launch::async, [&] { return later.handOverToRunning(5000); });
    const QDeadlineTimer deadline(10000);
    while (handedOver.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(handedOver.get());
}

} // namespace
