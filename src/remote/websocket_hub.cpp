#include "websocket_hub.h"

#include "remote_command.h"
#include "remote_token.h"
#include "token_backoff.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {
QByteArray answer(bool ok, const QString& error, const QJsonValue& id) {
    QJsonObject object{{"ok", ok}};
    if (!ok)
        object.insert("error", error);
    if (!id.isUndefined())
        object.insert("id", id);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
} // namespace

WebSocketHub::WebSocketHub(RunControl& control, TokenBackoff& backoff, Options options, QObject* parent)
    : QObject(parent), m_control(control), m_backoff(backoff), m_options(options) {}

WebSocketHub::~WebSocketHub() {
    closeAll();
}

WebSocketHub::Client* WebSocketHub::find(WebSocketConnection* connection) {
    for (Client& c : m_clients)
        if (c.connection == connection)
            return &c;
    return nullptr;
}

bool WebSocketHub::makeRoom(bool authorized) {
    if (clientCount() < m_options.maxClients)
        return true;
    if (!authorized)
        return false;
    Client* quietest = nullptr;
    for (Client& c : m_clients)
        if (!c.authorized && (!quietest || c.connection->msSinceHeard() > quietest->connection->msSinceHeard()))
            quietest = &c;
    if (!quietest)
        return false;
    WebSocketConnection* evicted = quietest->connection;
    m_clients.removeIf([evicted](const Client& c) { return c.connection == evicted; });
    evicted->disconnect(this);
    evicted->close(1008, "room for the operator");
    return true;
}

void WebSocketHub::accept(QTcpSocket* socket, const QByteArray& unread, const QByteArray& key, bool authorized) {
    auto* connection = new WebSocketConnection(socket, key, unread, m_options.connection, this);
    m_clients.append({connection, authorized});
    connect(connection, &WebSocketConnection::textReceived, this,
            [this, connection](const QString& text) { handleMessage(connection, text); });
    connect(connection, &WebSocketConnection::binaryReceived, this, [connection] {
        connection->sendText(answer(false, QStringLiteral("commands are JSON text messages"), {}));
    });
    connect(connection, &WebSocketConnection::finished, this, [this, connection] {
        m_clients.removeIf([connection](const Client& c) { return c.connection == connection; });
    });
    if (m_stateSource)
        connection->sendText(m_stateSource());
}

void WebSocketHub::handleMessage(WebSocketConnection* connection, const QString& text) {
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (!document.isObject()) {
        connection->sendText(answer(false, QStringLiteral("a JSON object is expected"), {}));
        return;
    }
    const QJsonObject object = document.object();
    const QJsonValue id = object.value("id");
    const CommandSpec* entry = findCommand(object.value("cmd").toString());
    if (!entry) {
        connection->sendText(answer(false, QStringLiteral("unknown command"), id));
        return;
    }
    const Client* client = find(connection);
    const QString given = object.value("token").toString();
    if (!(client && client->authorized) && !tokenMatches(m_token, given)) {
        const QByteArray refusal = answer(false, QStringLiteral("wrong or missing token"), id);
        if (given.isEmpty())
            connection->sendText(refusal);
        else
            answerLater(connection, refusal, m_backoff.failure(connection->peerAddress()));
        return;
    }
    const auto parsed = commandFromJson(*entry, object);
    if (const QString* error = std::get_if<QString>(&parsed)) {
        connection->sendText(answer(false, *error, id));
        return;
    }
    const CommandResult result = runCommand(m_control, std::get<Command>(parsed));
    connection->sendText(answer(result.ok, result.error, id));
}

// A wrong token is answered after the back-off's wait, and the client's next
// message is not read before: one guess at a time.
void WebSocketHub::answerLater(WebSocketConnection* connection, const QByteArray& json, qint64 delayMs) {
    if (delayMs <= 0) {
        connection->sendText(json);
        return;
    }
    connection->setPaused(true);
    QTimer::singleShot(delayMs, connection, [connection, json] {
        connection->sendText(json);
        connection->setPaused(false);
    });
}

void WebSocketHub::broadcast(const QByteArray& state) {
    const QList<Client> clients = m_clients; // a client may drop out while we send
    for (const Client& c : clients)
        c.connection->sendText(state);
}

void WebSocketHub::closeAll() {
    const QList<Client> clients = std::exchange(m_clients, {});
    for (const Client& c : clients) {
        c.connection->disconnect(this);
        c.connection->abort();
    }
}
