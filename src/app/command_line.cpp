#include "command_line.h"

#include "program_settings.h"
#include "translations.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// Qt's own options, which QApplication reads from the same command line.
const QStringList kQtOptionsWithValue = {QStringLiteral("platform"),
                                         QStringLiteral("platformpluginpath"),
                                         QStringLiteral("platformtheme"),
                                         QStringLiteral("plugin"),
                                         QStringLiteral("qwindowgeometry"),
                                         QStringLiteral("qwindowtitle"),
                                         QStringLiteral("qwindowicon"),
                                         QStringLiteral("display"),
                                         QStringLiteral("geometry"),
                                         QStringLiteral("title"),
                                         QStringLiteral("name"),
                                         QStringLiteral("style"),
                                         QStringLiteral("stylesheet"),
                                         QStringLiteral("session"),
                                         QStringLiteral("visual")};
const QStringList kQtFlags = {QStringLiteral("reverse"), QStringLiteral("nograb"), QStringLiteral("dograb"),
                              QStringLiteral("sync"), QStringLiteral("widgetcount")};

CommandLine error(const QString& text) {
    CommandLine line;
    line.action = CommandLine::Action::Error;
    line.error = text;
    return line;
}

void print(FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

CommandLine ParseCommandLine(const QStringList& args) {
    CommandLine line;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (arg == QLatin1String("-v") || arg == QLatin1String("--version")) {
            line.action = CommandLine::Action::Version;
            return line;
        }
        if (arg == QLatin1String("--config") || arg.startsWith(QLatin1String("--config="))) {
            QString file = arg.section(u'=', 1);
            if (!arg.contains(u'=')) {
                if (++i >= args.size())
                    return error(QCoreApplication::translate("CommandLine", "选项 --config 缺少文件名"));
                file = args.at(i);
            }
            if (file.isEmpty())
                return error(QCoreApplication::translate("CommandLine", "选项 --config 缺少文件名"));
            line.configFile = file;
            continue;
        }
        // Qt accepts its options with one dash or two, and "-style=fusion" as well.
        QString name = arg.startsWith(QLatin1String("--")) ? arg.mid(2) : arg.mid(1);
        const bool withValue = name.contains(u'=');
        name = name.section(u'=', 0, 0);
        if (arg.startsWith(u'-') && kQtFlags.contains(name))
            continue;
        if (arg.startsWith(u'-') && kQtOptionsWithValue.contains(name)) {
            if (!withValue)
                ++i;
            continue;
        }
        return error(arg.startsWith(u'-') ? QCoreApplication::translate("CommandLine", "未知选项：%1").arg(arg)
                                          : QCoreApplication::translate("CommandLine", "多余的参数：%1").arg(arg));
    }
    return line;
}

QString UsageText() {
    return QCoreApplication::translate("CommandLine",
                                       "用法：horavox [选项]\n"
                                       "演讲、会议、辩论与比赛计时器。\n"
                                       "\n"
                                       "选项：\n"
                                       "  --config 文件   使用这个设置文件，例如每个会场一个文件\n"
                                       "                  （也可用环境变量 HORAVOX_CONFIG 指定）\n"
                                       "  -h, --help      显示本帮助并退出\n"
                                       "  -v, --version   显示版本并退出\n"
                                       "\n"
                                       "不指定设置文件时，程序目录可写则用其中的 js.ini，\n"
                                       "否则用 $XDG_CONFIG_HOME/horavox/js.ini（默认 ~/.config/horavox/js.ini）。\n"
                                       "同一个设置文件只运行一个计时器：再次启动会把已运行的窗口提到最前。\n"
                                       "也接受 Qt 的选项，如 -platform xcb。\n");
}

QString VersionText() {
    return QStringLiteral("horavox %1\n").arg(QStringLiteral(HORAVOX_VERSION));
}

int HandleCommandLine(int argc, char** argv, QString* configFile) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    CommandLine line = ParseCommandLine(args);
    if (line.action == CommandLine::Action::Run) {
        *configFile = line.configFile;
        return -1;
    }
    // What is printed speaks the system's language; translators need an application object.
    int count = argc;
    const QCoreApplication app(count, argv);
    InstallTranslations(ProgramSettings{});
    if (line.action == CommandLine::Action::Error)
        line = ParseCommandLine(args); // the reason again, now in that language
    switch (line.action) {
    case CommandLine::Action::Help:
        print(stdout, UsageText());
        return 0;
    case CommandLine::Action::Version:
        print(stdout, VersionText());
        return 0;
    case CommandLine::Action::Error:
        print(stderr, QCoreApplication::translate("CommandLine", "horavox：%1\n\n").arg(line.error) + UsageText());
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    return -1;
}
