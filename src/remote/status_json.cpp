#include "status_json.h"

#include <QJsonArray>
#include <QJsonDocument>

QString stateName(RemoteRunState state) {
    switch (state) {
    case RemoteRunState::Ready:
        return QStringLiteral("ready");
    case RemoteRunState::Running:
        return QStringLiteral("running");
    case RemoteRunState::Paused:
        return QStringLiteral("paused");
    case RemoteRunState::Stopped:
        return QStringLiteral("stopped");
    case RemoteRunState::Clock:
        return QStringLiteral("clock");
    }
    return {};
}

QString modeName(RemoteMode mode) {
    switch (mode) {
    case RemoteMode::Up:
        return QStringLiteral("up");
    case RemoteMode::Down:
        return QStringLiteral("down");
    case RemoteMode::Clock:
        return QStringLiteral("clock");
    }
    return {};
}

QString lockName(RemoteLock lock) {
    return lock == RemoteLock::Settings ? QStringLiteral("settings") : QString();
}

QString lockRefusal(RemoteLock lock) {
    return lock == RemoteLock::Settings ? QStringLiteral("settings dialog is open") : QString();
}

QString colorName(std::uint32_t rgb) {
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

QJsonObject statusToJson(const RunStatus& st, const QDateTime& serverTime) {
    QJsonArray stages;
    for (const QString& name : st.stageNames)
        stages.append(name);
    return QJsonObject{
        {"state", stateName(st.state)},
        {"mode", modeName(st.mode)},
        {"display", st.display},
        {"h", st.h},
        {"m", st.m},
        {"s", st.s},
        {"overtime", st.overtime},
        {"phase", st.phase},
        {"stage", QJsonObject{{"number", st.stageNumber}, {"name", st.stageName}}},
        {"stages", stages},
        {"note", st.note},
        {"message", st.message},
        {"messageBlink", st.messageBlink},
        {"titles", QJsonArray{st.titles[0], st.titles[1]}},
        {"colors", QJsonObject{{"time", colorName(st.timeColor)},
                               {"background", QJsonArray{colorName(st.background[0]), colorName(st.background[1])}}}},
        {"locked", st.lock != RemoteLock::None},
        {"lockReason", lockName(st.lock)},
        {"serverTime", serverTime.toUTC().toString(Qt::ISODateWithMs)},
    };
}

QByteArray statusToJsonBytes(const RunStatus& status, const QDateTime& serverTime) {
    return QJsonDocument(statusToJson(status, serverTime)).toJson(QJsonDocument::Compact);
}
