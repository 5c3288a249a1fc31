#include "cjk_font.h"
#include "command_line.h"
#include "desktop_integration.h"
#include "settings_location.h"
#include "single_instance.h"
#include "termination_signals.h"
#include "text_helpers.h"
#include "tfrmmain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QString configFile;
    if (const int exitCode = HandleCommandLine(argc, argv, &configFile); exitCode >= 0)
        return exitCode;
    QApplication app(argc, argv);
    TerminationSignals termination; // first, before the sound system sets handlers of its own
    QApplication::setApplicationName(QStringLiteral("Horavox"));
    app.setProperty("helpFile", QStringLiteral("Horavox帮助.CHM"));
    SetUpDesktopIntegration();
    MapSongtiToInstalledCjkFont();

    const QString settingsFile = ChooseSettingsFile(SettingsLocationFromEnvironment(GetAppDir(), configFile));
    SingleInstance instance(settingsFile);
    if (instance.handOverToRunning())
        return 0;

    Tfrmmain frmmain(GetAppDir(), nullptr, settingsFile);
    QObject::connect(&instance, &SingleInstance::activationRequested, &frmmain, [&frmmain] { BringToFront(frmmain); });
    closeOnTerminationSignals(termination, frmmain);
    frmmain.show();
    return app.exec();
}
