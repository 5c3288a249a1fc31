// The program's remote server over a scripted run, for the browser tests of
// the pages against the real HTTP and WebSocket code. Each line on stdin is a
// JSON object of state fields to change; each command the run accepts is
// printed as "command NAME ARGUMENT". Usage: hv_page_server PORT TOKEN [viewer-needs-token].
#include "remote_server.h"
#include "run_control.h"
#include "status_json.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>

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
        if (o.contains("colors")) {
            st.timeColor = colorValue(o["colors"]["time"]);
            st.background = {colorValue(o["colors"]["background"][0]), colorValue(o["colors"]["background"][1])};
        }
        emit changed();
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
    bool done(const QString& name, const QJsonObject& argument) {
        std::cout << "command " << name.toStdString() << ' '
                  << QJsonDocument(argument).toJson(QJsonDocument::Compact).toStdString() << std::endl;
        emit changed();
        return true;
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    ScriptedRun run;
    RemoteServer server(run);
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
            run.apply(QJsonDocument::fromJson(pending.left(end)).object());
            pending.remove(0, end + 1);
        }
    });
    return app.exec();
}
