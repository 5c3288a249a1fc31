#include "cjk_font.h"
#include "clock.h"
#include "command_line.h"
#include "console_opener.h"
#include "console_window.h"
#include "desktop_integration.h"
#include "help_command.h"
#include "hotkey_grabber_factory.h"
#include "ini_file.h"
#include "program_settings.h"
#include "record_service.h"
#include "record_window_opener.h"
#include "remote_service.h"
#include "rundown.h"
#include "rundown_file.h"
#include "rundown_editor.h"
#include "rundown_remote.h"
#include "rundown_runner.h"
#include "sdl_sound_player.h"
#include "settings.h"
#include "settings_command.h"
#include "settings_location.h"
#include "single_instance.h"
#include "termination_signals.h"
#include "text_helpers.h"
#include "timer_engine.h"
#include "timer_window.h"
#include "translations.h"
#include "window_commands.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QString configFile;
    if (const int exitCode = HandleCommandLine(argc, argv, &configFile); exitCode >= 0)
        return exitCode;
    QApplication app(argc, argv);
    TerminationSignals termination; // first, before the sound system sets handlers of its own
    QApplication::setApplicationName(QStringLiteral("Horavox"));
    SetUpDesktopIntegration();
    MapSongtiToInstalledCjkFont();

    const QString appDir = GetAppDir();
    const QString settingsFile = ChooseSettingsFile(SettingsLocationFromEnvironment(appDir, configFile));
    SingleInstance instance(settingsFile);
    if (instance.handOverToRunning())
        return 0;

    // The program: its settings file, the clock, the sound player and the
    // hotkey grabber; the run on them; the window that shows the run.
    IniFile ini(settingsFile, /*makeFolder=*/true);
    InstallTranslations(LoadProgramSettings(ini)); // first: the notes not yet stored are shown in its language
    Settings settings(ini);
    settings.watchFile();
    SystemClock clock;
    SdlSoundPlayer player;
    const std::unique_ptr<HotkeyGrabber> hotkeyGrabber = CreateHotkeyGrabber();
    TimerEngine engine(settings, clock, player, settings.folder());
    // The event's rundown from rundown.json beside js.ini, run on the engine:
    // its current item is loaded once the window has applied the settings.
    Rundown rundown;
    RundownStore rundownStore(rundown, rundownFileBeside(settingsFile), clock);
    RundownRunner rundownRunner(rundown, engine, clock);
    RundownRemote rundownRemote(rundown, rundownRunner, engine, clock);
    TimerWindow window({settings, engine, player, *hotkeyGrabber});
    window.showScheduleOf(rundown, clock);
    // The timing record beside the settings file; a run the program did not end goes on where it stands.
    RecordService record(engine);
    const bool restored = record.open(settings.folder() + QStringLiteral("log.sqlite"), settings.program());
    record.setItemSource([&rundown] {
        const RundownItem* item = rundown.currentItem();
        return item ? RunItemLabel{item->title, item->speaker} : RunItemLabel{};
    });
    // A damaged or unwritable rundown.json is told on the window, never passed over in silence.
    const auto tellRundownProblem = [&window](const QString& text) { window.showHint(text, 15000); };
    QObject::connect(&rundownStore, &RundownStore::loadProblem, &window, tellRundownProblem, Qt::QueuedConnection);
    QObject::connect(&rundownStore, &RundownStore::saveFailed, &window, tellRundownProblem);
    rundownStore.load();
    // The window's commands that reach beyond it: the remote control, the settings dialog, the manual, the record.
    auto* remote = new RemoteService(settings, engine, window); // a child of the window
    remote->setLogSource([&record](const QUrlQuery& query) {
        const LogReply log = record.logReply(query);
        HttpReply reply;
        reply.status = log.status;
        reply.contentType = log.contentType;
        reply.body = log.body;
        return reply;
    });
    remote->setRundown(&rundownRemote);
    remote->applySettings();
    new SettingsCommand(window, settings, engine, player, remote); // a child of the window
    QObject::connect(&window.commands(), &WindowCommands::helpRequested, &window,
                     [&window, appDir] { OpenHelp(&window, appDir); });
    QObject::connect(&window.commands(), &WindowCommands::recordRequested, &window,
                     [&window, &record] { openRecordWindow(record.database(), &window.commands().dialogParent()); });
    if (restored)
        QTimer::singleShot(0, &window,
                           [&window] { window.showHint(QCoreApplication::translate("Main", "已恢复计时"), 8000); });

    QObject::connect(&instance, &SingleInstance::activationRequested, &window, [&window] { BringToFront(window); });
    closeOnTerminationSignals(termination, window);
    QObject::connect(&window, &TimerWindow::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    // The operator's console: opens by itself when the stage output has a screen of its own.
    Console console({window, engine, rundown, rundownRunner, clock});
    console.setRundownEditor(new RundownEditor(rundown, &rundownRunner));
    QObject::connect(&console, &Console::messageBlinkChanged, remote, &RemoteService::setMessageBlink);
    ConsoleOpener consoleOpener(console, window, settings);
    window.show();
    consoleOpener.openAtStart();
    return app.exec();
}
