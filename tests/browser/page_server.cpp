// The program's remote server over a scripted run, for the browser tests of
// the pages against the real HTTP and WebSocket code. Each line on stdin is a
// JSON object of state fields to change; each command the run accepts is
// printed as "command NAME ARGUMENT". A line may carry "rundown": {"items", "current", "offset", "plannedEnd",
// "projectedEnd"} to set the rundown the pages see. Usage: hv_page_server PORT TOKEN [viewer-needs-token].
#include "remote_server.h"
#include "run_control.h"
#include "rundown_control.h"
#include "status_json.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>

#include <algorithm>

#include <cstdio>
#include <initializer_list>
#include <iostream>
#include <unistd.h>

namespace {

std::uint32_t colorValue(const QJsonValue& v) {
    return v.toString().mid(1).toUInt(nullptr, 16);
}

RemoteRunState stateNamed(const QString& name) {
    for (RemoteRunState s : {RemoteRunState::Ready, RemoteRunState::Running, RemoteRunState::Paused,
                             RemoteRunState::Stopped, RemoteRunState::Clock})
        if (stateName(s) == name)
            return s;
    return RemoteRunState::Ready;
}

// The menu's rules in their simplest form, as the tests' stand-in has them.
class ScriptedRun : public RunControl {
public:
    RunStatus st;

    RunStatus status() const override { return st; }
    bool start() override { return move("start", {RemoteRunState::Ready}, RemoteRunState::Running); }
    bool stop() override {
        return move("stop", {RemoteRunState::Running, RemoteRunState::Paused}, RemoteRunState::Stopped);
    }
    bool pause() override { return move("pause", {RemoteRunState::Running}, RemoteRunState::Paused); }
    bool resume() override { return move("continue", {RemoteRunState::Paused}, RemoteRunState::Running); }
    bool reset() override { return move("reset", {RemoteRunState::Stopped}, RemoteRunState::Ready); }
    bool selectStage(int number) override {
        st.stageNumber = number;
        st.stageName = QStringLiteral("阶段%1").arg(number);
        return done(QStringLiteral("stage/%1").arg(number), {});
    }
    bool adjust(int seconds) override {
        if (st.state != RemoteRunState::Running && st.state != RemoteRunState::Paused)
            return false;
        st.m += seconds / 60;
        st.display = QStringLiteral("%1:%2:%3")
                         .arg(st.h, 2, 10, QLatin1Char('0'))
                         .arg(st.m, 2, 10, QLatin1Char('0'))
                         .arg(st.s, 2, 10, QLatin1Char('0'));
        return done(QStringLiteral("adjust"), QJsonObject{{"seconds", seconds}});
    }
    bool setMessage(const QString& text) override {
        st.message = text;
        return done(QStringLiteral("message"), QJsonObject{{"text", text}});
    }

    void apply(const QJsonObject& o) {
        if (o.contains("state"))
            st.state = stateNamed(o["state"].toString());
        if (o.contains("display"))
            st.display = o["display"].toString();
        for (auto [key, field] : {std::pair{"h", &st.h}, {"m", &st.m}, {"s", &st.s}})
            if (o.contains(key))
                *field = o[key].toInt();
        if (o.contains("phase"))
            st.phase = o["phase"].toString();
        if (o.contains("note"))
            st.note = o["note"].toString();
        if (o.contains("message"))
            st.message = o["message"].toString();
        if (o.contains("messageBlink"))
            st.messageBlink = o["messageBlink"].toBool();
        if (o.contains("stage")) {
            st.stageNumber = o["stage"]["number"].toInt();
            st.stageName = o["stage"]["name"].toString();
        }
        if (o.contains("stages"))
            for (std::size_t g = 0; g < st.stageNames.size(); ++g)
                st.stageNames[g] = o["stages"][qsizetype(g)].toString();
        if (o.contains("titles")) {
            st.titles[0] = o["titles"][0].toString();
            st.titles[1] = o["titles"][1].toString();
        }
        if (o.contains("lockReason"))
            st.lock =
                o["lockReason"].toString() == lockName(RemoteLock::Settings) ? RemoteLock::Settings : RemoteLock::None;
        if (o.contains("colors")) {
            st.timeColor = colorValue(o["colors"]["time"]);
            st.background = {colorValue(o["colors"]["background"][0]), colorValue(o["colors"]["background"][1])};
        }
        emit changed();
    }

    bool done(const QString& name, const QJsonObject& argument) {
        std::cout << "command " << name.toStdString() << ' '
                  << QJsonDocument(argument).toJson(QJsonDocument::Compact).toStdString() << std::endl;
        emit changed();
        return true;
    }

private:
    bool move(const char* name, std::initializer_list<RemoteRunState> from, RemoteRunState to) {
        for (RemoteRunState s : from) {
            if (st.state == s) {
                st.state = to;
                return done(QString::fromLatin1(name), {});
            }
        }
        return false;
    }
};

// The rundown as the test sets it; items load between runs, as the program's rule has it.
class ScriptedRundown : public RundownControl {
public:
    explicit ScriptedRundown(ScriptedRun& run) : m_run(run) {}

    QJsonObject rundownJson() const override { return {{"items", m_items}, {"current", m_current}}; }
    std::optional<RundownStatus> status() const override {
        if (m_items.isEmpty())
            return std::nullopt;
        RundownStatus st;
        st.index = m_current;
        st.title = m_items.at(m_current - 1)["title"].toString();
        st.next = m_items.at(m_current)["title"].toString();
        st.offsetSeconds = m_offset;
        st.plannedEnd = m_plannedEnd;
        st.projectedEnd = m_projectedEnd;
        st.revision = m_revision;
        return st;
    }
    RundownResult replace(const QByteArray& json) override {
        const QJsonObject o = QJsonDocument::fromJson(json).object();
        if (!o["items"].isArray())
            return {400, QStringLiteral("items is not a list")};
        setItems(o["items"].toArray(), o["current"].toInt());
        return {};
    }
    RundownResult next() override { return load(m_current + 1, QStringLiteral("next")); }
    RundownResult previous() override { return load(m_current - 1, QStringLiteral("previous")); }
    RundownResult load(int number) override { return load(number, QStringLiteral("load/%1").arg(number)); }

    void apply(const QJsonObject& o) {
        if (o.contains("items"))
            setItems(o["items"].toArray(), o["current"].toInt());
        else if (o.contains("current"))
            m_current = o["current"].toInt();
        if (o.contains("offset"))
            m_offset = o["offset"].toInteger();
        if (o.contains("plannedEnd"))
            m_plannedEnd = timeAt(o["plannedEnd"]);
        if (o.contains("projectedEnd"))
            m_projectedEnd = timeAt(o["projectedEnd"]);
        emit changed();
    }

private:
    static std::optional<QDateTime> timeAt(const QJsonValue& v) {
        const QDateTime t = QDateTime::fromString(v.toString(), Qt::ISODate);
        return t.isValid() ? std::optional(t) : std::nullopt;
    }
    void setItems(const QJsonArray& items, int current) {
        m_items = items;
        m_current = std::clamp(current, 0, int(items.size()));
        ++m_revision;
        emit changed();
    }
    RundownResult load(int number, const QString& command) {
        if (m_run.st.state != RemoteRunState::Ready && m_run.st.state != RemoteRunState::Stopped)
            return {409, QStringLiteral("an item is loaded only between runs")};
        if (number < 1 || number > m_items.size())
            return {number < 1 ? 409 : 404, QStringLiteral("there is no item %1").arg(number)};
        m_current = number;
        m_run.done(command, {});
        emit changed();
        return {};
    }

    ScriptedRun& m_run;
    QJsonArray m_items;
    int m_current = 0; // from 1; 0 none loaded
    qint64 m_offset = 0;
    std::optional<QDateTime> m_plannedEnd, m_projectedEnd;
    quint64 m_revision = 0;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    ScriptedRun run;
    ScriptedRundown rundown(run);
    RemoteServer server(run);
    server.setRundown(&rundown);
    RemoteSettings settings;
    settings.enabled = true;
    settings.port = std::atoi(argv[1]);
    settings.token = QString::fromLatin1(argv[2]);
    settings.viewerNeedsToken = argc > 3;
    const QStringList problems = server.start(settings);
    if (!problems.isEmpty()) {
        std::cerr << problems.join(QLatin1Char('\n')).toStdString() << std::endl;
        return 1;
    }
    std::cout << "port " << server.httpPort() << std::endl;

    // Read with read(2), not std::cin: a buffered stream could hold a second
    // line that no further notification would ever ask for.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char chunk[4096];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            app.quit();
            return;
        }
        pending.append(chunk, n);
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QJsonObject line = QJsonDocument::fromJson(pending.left(end)).object();
            run.apply(line);
            if (line.contains("rundown"))
                rundown.apply(line["rundown"].toObject());
            pending.remove(0, end + 1);
        }
    });
    return app.exec();
}
