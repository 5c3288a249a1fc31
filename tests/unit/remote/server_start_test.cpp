// Starting and stopping: nothing listens unless enabled, and a port that
// cannot be opened is reported with its number and the reason.
#include "event_counter.h"
#include "remote_fixture.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QUdpSocket>

namespace {
TEST_F(RemoteFixture, NothingListensUntilEnabled) {
    server = std::make_unique<RemoteServer>(run, limits);
    EXPECT_FALSE(server->isListening());
    RemoteSettings s = settings();
    s.enabled = false;
    s.oscPort = 9999;
    EXPECT_TRUE(server->start(s).isEmpty());
    EXPECT_FALSE(server->isListening());
    EXPECT_EQ(server->httpPort(), 0);
    EXPECT_EQ(server->oscPort(), 0);
}

TEST_F(RemoteFixture, AClosedServerSchedulesNothingPerChange) {
    server = std::make_unique<RemoteServer>(run, limits);
    EventCounter calls(server.get(), QEvent::MetaCall);
    for (int i = 0; i < 3; ++i)
        run.show(QStringLiteral("00:0%1").arg(i)); // ticks while remote control is off
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.count, 0);

    ASSERT_TRUE(server->start(settings()).isEmpty());
    run.show(QStringLiteral("00:09"));
    run.show(QStringLiteral("00:08"));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.count, 1) << "the changes of one pass go out together";
}

TEST_F(RemoteFixture, ABusyPortIsReportedAndTheRestStillRuns) {
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, 0));
    QUdpSocket oscSquatter;
    ASSERT_TRUE(oscSquatter.bind(QHostAddress::LocalHost, 0));

    server = std::make_unique<RemoteServer>(run, limits);
    RemoteSettings s = settings();
    s.port = squatter.serverPort();
    s.oscPort = oscSquatter.localPort();
    const QStringList problems = server->start(s);
    ASSERT_EQ(problems.size(), 2) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems[0].contains(QString::number(s.port))) << problems[0].toStdString();
    EXPECT_TRUE(problems[0].contains("占用")) << problems[0].toStdString();
    EXPECT_TRUE(problems[1].contains(QString::number(s.oscPort))) << problems[1].toStdString();

    // The HTTP side comes up on a free port while OSC stays busy.
    s.port = 0;
    const QStringList again = server->start(s);
    EXPECT_EQ(again.size(), 1);
    EXPECT_NE(server->httpPort(), 0);
    nam.setProxy(QNetworkProxy::NoProxy);
    EXPECT_TRUE(stillAnswers());
}

TEST_F(RemoteFixture, BadAddressesAreReported) {
    server = std::make_unique<RemoteServer>(run, limits);
    RemoteSettings s = settings();
    s.bind = "not-an-address";
    EXPECT_EQ(server->start(s).size(), 1);
    EXPECT_FALSE(server->isListening());

    s = settings();
    s.oscPort = 0;
    s.oscFeedback = "nowhere";
    EXPECT_TRUE(server->start(s).isEmpty()) << "feedback without OSC is not looked at";
}

TEST_F(RemoteFixture, RestartingMovesThePortAndStopClosesIt) {
    startServer();
    const quint16 first = server->httpPort();
    EXPECT_TRUE(stillAnswers());
    server->stop();
    EXPECT_FALSE(server->isListening());
    QTcpSocket probe;
    probe.setProxy(QNetworkProxy::NoProxy);
    probe.connectToHost(QHostAddress::LocalHost, first);
    EXPECT_FALSE(probe.waitForConnected(1000));
}
} // namespace
