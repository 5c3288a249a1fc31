/*
 * Extends the remote fixture with an OSC desk and a feedback listener. SetUp binds a loopback UDP
 * receiver that decodes each datagram into a Feedback. startOsc then starts the server on a free
 * OSC port, names the receiver as the feedback address, and opens a liblo address for sending.
 * Tests send with lo_send on desk and wait with feedbackBecomes, which judges only the newest
 * feedback for a path. startOsc must run before any send, because desk is null until then.
 */
#pragma once

#include "remote_fixture.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <lo/lo.h>

// What the server sent to the feedback address.
struct Feedback {
    // The OSC address, taken from the packet's bytes up to the first zero.
    QByteArray path;
    QString text;
    int number = 0;
};

// A desk that sends with liblo and a loopback receiver for the feedback.
class OscFixture : public RemoteFixture {
protected:
    QUdpSocket receiver;
    QList<Feedback> feedback;
    lo_address desk = nullptr;

    void SetUp() override {
        ASSERT_TRUE(receiver.bind(QHostAddress::LocalHost, 0));
        QObject::connect(&receiver, &QUdpSocket::readyRead, [this] {
            while (receiver.hasPendingDatagrams()) {
                QByteArray data = receiver.receiveDatagram().data();
                int result = 0;
                // Packets that liblo cannot decode are dropped.
                lo_message m = lo_message_deserialise(data.data(), size_t(data.size()), &result);
                if (!m)
                    continue;
                Feedback f;
                f.path = QByteArray(data.constData());
                // Only the first argument is kept: as text if it is a string, as a number if it is
                // an int32. Any other type leaves text empty and number 0.
                const char type = lo_message_get_argc(m) > 0 ? lo_message_get_types(m)[0] : 0;
                if (type == LO_STRING)
                    f.text = QString::fromUtf8(&lo_message_get_argv(m)[0]->s);
                else if (type == LO_INT32)
                    f.number = lo_message_get_argv(m)[0]->i;
                feedback << f;
                lo_message_free(m);
            }
        });
    }
    void TearDown() override {
        // desk exists only if startOsc ran.
        if (desk)
            lo_address_free(desk);
    }

    void startOsc() {
        RemoteSettings s = settings();
        QUdpSocket probe; // a free UDP port for the server
        // The probe's port is freed just before the server binds it. The check that the server
        // reports the same port catches the case where something else took it in between.
        ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
        s.oscPort = probe.localPort();
        probe.close();
        s.oscFeedback = QStringLiteral("127.0.0.1:%1").arg(receiver.localPort());
        startServer(s);
        ASSERT_EQ(server->oscPort(), s.oscPort);
        desk = lo_address_new("127.0.0.1", QByteArray::number(s.oscPort).constData());
    }

    // The last value of a feedback address, waiting for it to become `expected`.
    bool feedbackBecomes(const QByteArray& path, const QString& expected) {
        return lastFeedbackBecomes(path, [&](const Feedback& f) { return f.text == expected; });
    }
    bool feedbackBecomes(const QByteArray& path, int expected) {
        return lastFeedbackBecomes(path, [&](const Feedback& f) { return f.number == expected; });
    }

private:
    // Scans from the newest entry back to the latest one with this path and judges only that one,
    // so an older match does not count. It waits up to three seconds.
    template <typename Matches> bool lastFeedbackBecomes(const QByteArray& path, Matches matches) {
        return QTest::qWaitFor(
            [&] {
                for (qsizetype i = feedback.size() - 1; i >= 0; --i)
                    if (feedback[i].path == path)
                        return matches(feedback[i]);
                return false;
            },
            3000);
    }
};
