#include "websocket_hub.h"

#include "remote_command.h"
#include "remote_token.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

namespace {
// A client that stops reading is dropped before its unsent states pile up.
constexpr qint64 kMaxUnsentBytes = 1024 * 1024;

QByteArray answer(bool ok, const QString& error, const QJsonValue& id) {
    QJsonObject object{{"ok", ok}};
    if (!ok)
        object.insert("error", error);
    if (!id.isUndefined())
        object.insert("id", id);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
} // namespace

WebSocketHub::WebSocketHub(RunControl& control, Options options, QObject* parent)
    : QObject(parent), m_control(control), m_options(options),
      m_server(QStringLiteral("Horavox"), QWebSocketServer::NonSecureMode) {
    connect(&m_server, &QWebSocketServer::newConnection, this, &WebSocketHub::takeConnections);
}

WebSocketHub::~WebSocketHub() {
    closeAll();
}

int WebSocketHub::clientCount() const {
    int handshakes = 0;
    for (const Handshake& h : m_handshakes)
        if (h.socket && h.socket->state() == QAbstractSocket::ConnectedState)
            ++handshakes;
    return handshakes + int(m_clients.size());
}

void WebSocketHub::prune() {
    m_handshakes.removeIf([](const Handshake& h) { return !h.socket; });
}

void WebSocketHub::accept(QTcpSocket* socket) {
    prune();
    // From here on the socket belongs to the WebSocket server, which deletes
    // it when it disconnects, or to the QWebSocket made from it.
    socket->setParent(nullptr);
    auto* timeout = new QTimer(socket);
    timeout->setSingleShot(true);
    connect(timeout, &QTimer::timeout, socket, &QTcpSocket::abort);
    timeout->start(m_options.handshakeMs);
    m_handshakes.append(Handshake{socket, timeout});
    m_server.handleConnection(socket);
}

void WebSocketHub::dropHandshake(QTcpSocket* socket) {
    for (qsizetype i = 0; i < m_handshakes.size(); ++i) {
        if (m_handshakes[i].socket == socket) {
            delete m_handshakes[i].timeout;
            m_handshakes.removeAt(i);
            return;
        }
    }
}

void WebSocketHub::takeConnections() {
    while (QWebSocket* socket = m_server.nextPendingConnection()) {
        // The upgraded socket is the handshake's TCP socket under a new owner:
        // find it by its peer to stop the handshake's timeout.
        for (const Handshake& h : m_handshakes) {
            if (h.socket && h.socket->peerPort() == socket->peerPort() &&
                h.socket->peerAddress() == socket->peerAddress()) {
                dropHandshake(h.socket);
                break;
            }
        }
        socket->setParent(this);
        socket->setMaxAllowedIncomingFrameSize(quint64(m_options.maxMessage));
        socket->setMaxAllowedIncomingMessageSize(quint64(m_options.maxMessage));
        const QString given =
            tokenFromRequest(socket->request().rawHeader("Authorization"), socket->requestUrl().query());
        m_clients.append({socket, tokenMatches(m_token, given)});

        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket](const QString& text) { handleMessage(socket, text); });
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this, socket](const QByteArray&) {
            reply(socket, answer(false, QStringLiteral("commands are JSON text messages"), {}));
        });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            m_clients.removeIf([socket](const Client& c) { return c.socket == socket; });
            socket->deleteLater();
        });
        if (m_stateSource)
            reply(socket, m_stateSource());
    }
}

void WebSocketHub::handleMessage(QWebSocket* socket, const QString& text) {
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (!document.isObject()) {
        reply(socket, answer(false, QStringLiteral("a JSON object is expected"), {}));
        return;
    }
    const QJsonObject object = document.object();
    const QJsonValue id = object.value("id");
    const CommandSpec* entry = findCommand(object.value("cmd").toString());
    if (!entry) {
        reply(socket, answer(false, QStringLiteral("unknown command"), id));
        return;
    }
    bool authorized = false;
    for (const Client& c : m_clients)
        if (c.socket == socket)
            authorized = c.authorized;
    if (!authorized && !tokenMatches(m_token, object.value("token").toString())) {
        reply(socket, answer(false, QStringLiteral("wrong or missing token"), id));
        return;
    }
    const auto parsed = commandFromJson(*entry, object);
    if (const QString* error = std::get_if<QString>(&parsed)) {
        reply(socket, answer(false, *error, id));
        return;
    }
    const CommandResult result = runCommand(m_control, std::get<Command>(parsed));
    reply(socket, answer(result.ok, result.error, id));
}

void WebSocketHub::reply(QWebSocket* socket, const QByteArray& json) {
    send(socket, QString::fromUtf8(json));
}

void WebSocketHub::send(QWebSocket* socket, const QString& text) {
    if (socket->bytesToWrite() > kMaxUnsentBytes) {
        socket->abort();
        return;
    }
    socket->sendTextMessage(text);
}

void WebSocketHub::broadcast(const QByteArray& state) {
    const QString text = QString::fromUtf8(state); // once for every client
    const QList<Client> clients = m_clients;       // a client may drop out while we send
    for (const Client& c : clients)
        send(c.socket, text);
}

void WebSocketHub::closeAll() {
    for (const Client& c : std::as_const(m_clients)) {
        c.socket->disconnect(this);
        c.socket->abort();
        c.socket->deleteLater();
    }
    m_clients.clear();
    for (const Handshake& h : std::as_const(m_handshakes))
        if (h.socket)
            h.socket->abort();
    m_handshakes.clear();
}
