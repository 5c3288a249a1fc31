#include "websocket_connection.h"

#include <QCryptographicHash>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QtEndian>

#include <utility>

namespace {
enum Opcode : quint8 { Continuation = 0x0, Text = 0x1, Binary = 0x2, Close = 0x8, Ping = 0x9, Pong = 0xA };

bool validCloseCode(quint16 code) {
    return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1011) || (code >= 3000 && code <= 4999);
}
} // namespace

std::optional<HttpReply> checkWebSocketHandshake(const HttpRequestHead& head, QByteArray* key) {
    if (head.header("sec-websocket-version") != "13") {
        HttpReply reply = HttpReply::error(426, QStringLiteral("WebSocket version 13 is spoken here"));
        reply.addHeader("Sec-WebSocket-Version", "13");
        return reply;
    }
    const QByteArray given = head.header("sec-websocket-key");
    const auto decoded = QByteArray::fromBase64Encoding(given, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 16)
        return HttpReply::error(400, QStringLiteral("a WebSocket key is 16 bytes in base64"));
    *key = given;
    return std::nullopt;
}

QByteArray webSocketAccept(const QByteArray& key) {
    return QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1).toBase64();
}

WebSocketConnection::WebSocketConnection(QTcpSocket* socket, const QByteArray& key, const QByteArray& unread,
                                         Limits limits, QObject* parent)
    : QObject(parent), m_socket(socket), m_limits(limits), m_peer(socket->peerAddress()), m_in(unread) {
    m_socket->setParent(this);
    // Qt reads no more from the system than one frame of the largest size:
    // a flood waits in the network, not in memory.
    m_socket->setReadBufferSize(m_limits.maxMessage + 64);
    m_heard.start();
    m_closeGrace.setSingleShot(true);
    m_closeGrace.setInterval(m_limits.closeGraceMs);
    connect(&m_closeGrace, &QTimer::timeout, this, &WebSocketConnection::abort);
    connect(m_socket, &QTcpSocket::readyRead, this, &WebSocketConnection::readFrames);
    connect(m_socket, &QTcpSocket::disconnected, this, &WebSocketConnection::end);
    m_socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                    "Sec-WebSocket-Accept: " +
                    webSocketAccept(key) + "\r\n\r\n");
    if (!m_in.isEmpty() || m_socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &WebSocketConnection::readFrames, Qt::QueuedConnection);
}

WebSocketConnection::~WebSocketConnection() {
    if (m_socket)
        m_socket->disconnect(this);
}

qint64 WebSocketConnection::bytesToWrite() const {
    return m_socket ? m_socket->bytesToWrite() : 0;
}

void WebSocketConnection::setPaused(bool paused) {
    m_paused = paused;
    if (!paused && m_socket)
        QMetaObject::invokeMethod(this, &WebSocketConnection::readFrames, Qt::QueuedConnection);
}

void WebSocketConnection::sendText(const QByteArray& utf8) {
    if (!isOpen())
        return;
    if (bytesToWrite() > m_limits.maxPending) {
        fail(1008, "too much unread");
        return;
    }
    writeFrame(Text, utf8);
}

void WebSocketConnection::close(quint16 code, const QByteArray& reason) {
    if (!isOpen())
        return;
    QByteArray payload(2, Qt::Uninitialized);
    qToBigEndian(code, payload.data());
    payload += reason.left(123);
    writeFrame(Close, payload);
    m_closeSent = true;
    m_closeGrace.start();
    m_socket->disconnectFromHost();
}

void WebSocketConnection::abort() {
    if (m_socket)
        m_socket->abort();
    end();
}

void WebSocketConnection::end() {
    if (m_ended)
        return;
    m_ended = true;
    m_closeGrace.stop();
    emit finished();
    deleteLater();
}

WebSocketConnection::Step WebSocketConnection::fail(quint16 code, const char* reason) {
    if (code == 1008) {
        // Its answers are not being read: a close frame would only wait behind them.
        abort();
        return Step::Stop;
    }
    close(code, reason);
    return Step::Stop;
}

void WebSocketConnection::readFrames() {
    while (m_socket && !m_ended && !m_closeSent && !m_paused) {
        // Whatever Qt holds (never more than its read buffer); taking it all
        // also tells Qt to read on from the system.
        if (m_in.size() - m_inPos <= m_limits.maxMessage + 14) {
            m_in.remove(0, std::exchange(m_inPos, 0));
            m_in += m_socket->readAll();
        }
        if (readFrame() != Step::Done)
            break;
    }
}

WebSocketConnection::Step WebSocketConnection::readFrame() {
    const QByteArrayView in = QByteArrayView(m_in).sliced(m_inPos);
    const qint64 available = in.size();
    if (available < 2)
        return Step::NeedMore;
    const QByteArrayView head = in.first(qMin<qsizetype>(in.size(), 14));
    const auto byte = [&](int i) { return quint8(head[i]); };
    const bool fin = byte(0) & 0x80;
    const quint8 opcode = byte(0) & 0x0F;
    if (byte(0) & 0x70)
        return fail(1002, "reserved bits set");
    if (!(byte(1) & 0x80))
        return fail(1002, "client frames must be masked");
    quint64 length = byte(1) & 0x7F;
    qsizetype headLength = 2;
    if (length == 126) {
        if (head.size() < 4)
            return Step::NeedMore;
        length = qFromBigEndian<quint16>(head.constData() + 2);
        headLength = 4;
    } else if (length == 127) {
        if (head.size() < 10)
            return Step::NeedMore;
        length = qFromBigEndian<quint64>(head.constData() + 2);
        headLength = 10;
    }
    headLength += 4; // the mask

    const bool control = opcode & 0x08;
    if (control) {
        if (!fin || length > 125)
            return fail(1002, "control frames are short and whole");
        if (opcode != Close && opcode != Ping && opcode != Pong)
            return fail(1002, "unknown opcode");
    } else {
        if (opcode != Continuation && opcode != Text && opcode != Binary)
            return fail(1002, "unknown opcode");
        if (length > quint64(m_limits.maxMessage - m_message.size()))
            return fail(1009, "message too big");
    }
    if (available < headLength + qint64(length))
        return Step::NeedMore; // at most one frame of the largest size waits

    const QByteArrayView frame = in.first(headLength + qsizetype(length));
    m_inPos += frame.size();
    const char* mask = frame.constData() + headLength - 4;
    QByteArray payload = frame.sliced(headLength).toByteArray();
    for (qsizetype i = 0; i < payload.size(); ++i)
        payload[i] = char(payload[i] ^ mask[i % 4]);
    m_heard.restart();

    switch (opcode) {
    case Ping:
        if (bytesToWrite() > m_limits.maxPending)
            return fail(1008, "too much unread");
        writeFrame(Pong, payload);
        return Step::Done;
    case Pong:
        return Step::Done;
    case Close: {
        // Its own code is echoed; a malformed close is answered as a protocol error.
        quint16 code = payload.size() >= 2 ? qFromBigEndian<quint16>(payload.constData()) : quint16(1000);
        if (payload.size() == 1 || !validCloseCode(code))
            code = 1002;
        close(code);
        return Step::Stop;
    }
    default:
        return handleData(opcode, fin, payload);
    }
}

WebSocketConnection::Step WebSocketConnection::handleData(quint8 opcode, bool fin, const QByteArray& payload) {
    if (opcode == Continuation) {
        if (m_messageOpcode == 0)
            return fail(1002, "nothing to continue");
        m_message += payload;
    } else {
        if (m_messageOpcode != 0)
            return fail(1002, "a new message inside a fragmented one");
        m_messageOpcode = opcode;
        m_message = payload;
    }
    if (!fin)
        return Step::Done;
    const quint8 kind = m_messageOpcode;
    const QByteArray message = std::exchange(m_message, QByteArray());
    m_messageOpcode = 0;
    if (kind == Binary) {
        emit binaryReceived();
        return Step::Done;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(message);
    if (decoder.hasError())
        return fail(1007, "text must be UTF-8");
    emit textReceived(text);
    return Step::Done;
}

void WebSocketConnection::writeFrame(quint8 opcode, QByteArrayView payload) {
    QByteArray frame;
    frame.reserve(payload.size() + 10);
    frame += char(0x80 | opcode);
    const qsizetype n = payload.size();
    if (n < 126) {
        frame += char(n);
    } else if (n <= 0xFFFF) {
        frame += char(126);
        frame += char(n >> 8);
        frame += char(n & 0xFF);
    } else {
        frame += char(127);
        for (int shift = 56; shift >= 0; shift -= 8)
            frame += char((quint64(n) >> shift) & 0xFF);
    }
    frame += payload;
    m_socket->write(frame);
}
