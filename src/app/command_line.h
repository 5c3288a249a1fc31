#pragma once

#include <QString>
#include <QStringList>

// The program's command line, read before the application object exists so
// that --help and --version need no display. Qt's own options (-platform,
// -display, -style ...) pass through to Qt.
struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString configFile; // --config FILE
    QString error;      // what was wrong, for Action::Error
};

// args without the program name.
CommandLine ParseCommandLine(const QStringList& args);

QString UsageText();
QString VersionText();

// Parses argv; prints the help, the version or the error with the usage.
// Returns the exit code when the program should stop here (0, or 2 for a
// wrong command line), -1 when it should run.
int HandleCommandLine(int argc, char** argv, QString* configFile);
