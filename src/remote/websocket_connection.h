#pragma once

#include "http_reply.h"
#include "http_request.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <optional>

class QTcpSocket;

// The server's side of one WebSocket (RFC 6455) on a TCP socket whose
// upgrade request has been read: frames in and out, strictly, with every
// buffer bounded. A client that breaks the protocol is closed with its code
// (1002 for an unmasked frame, 1007 for bad UTF-8, 1009 for a message over
// the limit); one that lets more than maxPending bytes of answers pile up
// unread, by not reading or by a flood of pings, is dropped (1008).
// Deletes itself when the connection ends.
class WebSocketConnection : public QObject {
    Q_OBJECT
public:
    struct Limits {
        qsizetype maxMessage = 16 * 1024;
        qint64 maxPending = 256 * 1024;
        int closeGraceMs = 1000; // after a close frame, the peer has this long to hang up
    };

    // Takes the socket and sends the handshake's answer (101); unread is what
    // the client sent after its upgrade request.
    WebSocketConnection(QTcpSocket* socket, const QByteArray& key, const QByteArray& unread, Limits limits,
                        QObject* parent = nullptr);
    ~WebSocketConnection() override;

    void sendText(const QByteArray& utf8);
    // Sends a close frame with code and reason; the connection ends once the peer answers or the grace is over.
    void close(quint16 code, const QByteArray& reason = {});
    void abort();
    // While paused, nothing more is read: the client waits for its answer.
    void setPaused(bool paused);

    QHostAddress peerAddress() const { return m_peer; }
    qint64 bytesToWrite() const;
    qint64 msSinceHeard() const { return m_heard.elapsed(); }
    bool isOpen() const { return m_socket && !m_closeSent; }

signals:
    void textReceived(const QString& text);
    void binaryReceived();
    void finished(); // the connection is gone; the object deletes itself

private:
    enum class Step { NeedMore, Done, Stop };
    void readFrames();
    Step readFrame();
    Step handleData(quint8 opcode, bool fin, const QByteArray& payload);
    void writeFrame(quint8 opcode, QByteArrayView payload);
    Step fail(quint16 code, const char* reason);
    void end();

    QTcpSocket* m_socket;
    Limits m_limits;
    QHostAddress m_peer;
    QElapsedTimer m_heard;
    QTimer m_closeGrace;
    QByteArray m_in; // received; from m_inPos on not yet taken apart into frames
    qsizetype m_inPos = 0;
    QByteArray m_message;       // a fragmented message so far
    quint8 m_messageOpcode = 0; // 1 text or 2 binary while a message is fragmented, else 0
    bool m_closeSent = false;
    bool m_paused = false;
    bool m_ended = false;
};

// Why an upgrade request cannot become a WebSocket (400, 426 with the
// version header), or nullopt; the key is returned for the answer.
std::optional<HttpReply> checkWebSocketHandshake(const HttpRequestHead& head, QByteArray* key);
// The Sec-WebSocket-Accept value for a client's key.
QByteArray webSocketAccept(const QByteArray& key);
