#pragma once

#include <QByteArray>
#include <QTcpSocket>

// WebSocket frames written by hand, for what QWebSocket would never send.
inline QByteArray clientFrame(quint8 opcode, const QByteArray& payload, bool masked = true, bool fin = true) {
    QByteArray frame;
    frame += char((fin ? 0x80 : 0) | opcode);
    const char maskBit = masked ? char(0x80) : char(0);
    if (payload.size() < 126) {
        frame += char(maskBit | char(payload.size()));
    } else {
        frame += char(maskBit | 126);
        frame += char(payload.size() >> 8);
        frame += char(payload.size() & 0xFF);
    }
    if (!masked)
        return frame + payload;
    const char mask[4] = {0x12, 0x34, 0x56, 0x78};
    frame += QByteArray(mask, 4);
    for (qsizetype i = 0; i < payload.size(); ++i)
        frame += char(payload[i] ^ mask[i % 4]);
    return frame;
}

inline QByteArray upgradeRequest(const QByteArray& target = "/ws", const QByteArray& extra = {},
                                 const QByteArray& host = "127.0.0.1") {
    return "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" +
           extra + "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
}
