// WebSocket clients for the remote-control benchmark: connects N clients to
// a running Horavox, and for every state pushed after the first measures how
// long after its serverTime it arrived (same machine, same clock).
//   remote_ws_clients ws://127.0.0.1:4040/ws 50 60
// prints: clients=50 connected=50 updates=2950 p50_ms=0.4 p95_ms=1.2 max_ms=3.1
#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s URL CLIENTS SECONDS\n", argv[0]);
        return 2;
    }
    const QUrl url(QString::fromLocal8Bit(argv[1]));
    const int count = std::atoi(argv[2]);
    const int seconds = std::atoi(argv[3]);

    std::vector<std::unique_ptr<QWebSocket>> clients;
    std::vector<double> delays;
    std::vector<int> received(size_t(count), 0);
    int connected = 0;
    for (int i = 0; i < count; ++i) {
        auto socket = std::make_unique<QWebSocket>();
        socket->setProxy(QNetworkProxy::NoProxy);
        QObject::connect(socket.get(), &QWebSocket::connected, [&] { ++connected; });
        QObject::connect(socket.get(), &QWebSocket::textMessageReceived, [&, i](const QString& text) {
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            const QJsonObject state = QJsonDocument::fromJson(text.toUtf8()).object();
            if (!state.contains("serverTime"))
                return;
            // The first message is the state on joining, not a change.
            if (received[size_t(i)]++ == 0)
                return;
            const QDateTime sent = QDateTime::fromString(state.value("serverTime").toString(), Qt::ISODateWithMs);
            delays.push_back(double(now - sent.toMSecsSinceEpoch()));
        });
        socket->open(url);
        clients.push_back(std::move(socket));
    }
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();

    std::sort(delays.begin(), delays.end());
    const auto at = [&](double q) { return delays.empty() ? -1.0 : delays[size_t(q * double(delays.size() - 1))]; };
    std::printf("clients=%d connected=%d updates=%zu p50_ms=%.1f p95_ms=%.1f max_ms=%.1f\n", count, connected,
                delays.size(), at(0.5), at(0.95), delays.empty() ? -1.0 : delays.back());
    return connected == count ? 0 : 1;
}
