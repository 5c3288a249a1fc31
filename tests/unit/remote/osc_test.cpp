// OSC with liblo as the sending desk and a loopback receiver for the feedback.
#include "osc_fixture.h"

#include <QRandomGenerator>

namespace {
using OscTest = OscFixture;

// The test waits only where the next command depends on the state. The final call list shows that
// all nine commands arrived, in the order sent.
TEST_F(OscTest, ADeskStartsPausesChoosesAStageAdjustsAndSendsAMessage) {
    startOsc();
    lo_send(desk, "/horavox/stage", "i", 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.st.stageNumber == 4; }, 3000));
    lo_send(desk, "/horavox/start", "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.st.state == RemoteRunState::Running; }, 3000));
    lo_send(desk, "/horavox/adjust", "i", 60);
    // The float is recorded as whole seconds, "adjust -30".
    lo_send(desk, "/horavox/adjust", "f", -30.0f); // desks that only speak floats
    lo_send(desk, "/horavox/message", "s", "请加快");
    lo_send(desk, "/horavox/pause", "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.st.state == RemoteRunState::Paused; }, 3000));
    lo_send(desk, "/horavox/continue", "");
    lo_send(desk, "/horavox/stop", "");
    lo_send(desk, "/horavox/reset", "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.st.state == RemoteRunState::Ready; }, 3000));
    EXPECT_EQ(run.calls, QStringList({"stage 4", "start", "adjust 60", "adjust -30", "message 请加快", "pause",
                                      "continue", "stop", "reset"}));
}

TEST_F(OscTest, FeedbackFollowsEveryChange) {
    // The display is set before the server starts, so the first feedback already carries it.
    run.st.display = "00:05:00";
    startOsc();
    EXPECT_TRUE(feedbackBecomes("/horavox/display", "00:05:00")) << "the state at start";
    run.show("00:04:59");
    EXPECT_TRUE(feedbackBecomes("/horavox/display", "00:04:59"));
    lo_send(desk, "/horavox/start", "");
    EXPECT_TRUE(feedbackBecomes("/horavox/state", "running"));
    // Phase and overtime are changed on the fake state directly. The following show() is what gets
    // them sent.
    run.st.phase = "7";
    run.st.overtime = true;
    run.show("-00:00:01");
    EXPECT_TRUE(feedbackBecomes("/horavox/phase", "7"));
    EXPECT_TRUE(feedbackBecomes("/horavox/overtime", 1));
}

TEST_F(OscTest, WrongArgumentsAndGarbageChangeNothing) {
    startOsc();
    // Each of these sends breaks one rule: stage 9, stage as a string, adjust with no argument,
    // adjust of a million seconds, message with an int, an unknown command, and a path outside the
    // prefix.
    lo_send(desk, "/horavox/stage", "i", 9);
    lo_send(desk, "/horavox/stage", "s", "3");
    lo_send(desk, "/horavox/adjust", "");
    lo_send(desk, "/horavox/adjust", "i", 1000000);
    lo_send(desk, "/horavox/message", "i", 1);
    lo_send(desk, "/horavox/launch", "");
    lo_send(desk, "/other/start", "");

    QUdpSocket garbage;
    // A fixed seed keeps the noise the same on every run. Every third packet starts with the
    // command prefix, so it gets past the address match.
    QRandomGenerator random(15);
    for (int i = 0; i < 200; ++i) {
        QByteArray packet(int(random.bounded(1, 200)), Qt::Uninitialized);
        for (char& c : packet)
            c = char(random.bounded(256));
        if (i % 3 == 0)
            packet.replace(0, qMin<qsizetype>(9, packet.size()), "/horavox/");
        garbage.writeDatagram(packet, QHostAddress::LocalHost, server->oscPort());
    }
    // A single datagram of 60000 slashes.
    garbage.writeDatagram(QByteArray(60000, '/'), QHostAddress::LocalHost, server->oscPort());

    lo_send(desk, "/horavox/start", ""); // still listening after all that
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.st.state == RemoteRunState::Running; }, 3000));
    // Only the start ran, so none of the bad input reached the run.
    EXPECT_EQ(run.calls, QStringList({"start"}));
}
} // namespace
