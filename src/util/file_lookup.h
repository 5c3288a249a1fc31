#pragma once

#include <QString>
#include <QStringList>

// A bare name (no "/") is looked up in each folder in turn and resolved
// against the first that holds it, or against the first folder when none does;
// a name with a "/" is itself. Sound and picture names are looked up beside
// the settings file first, then beside the program.
QString ResolveInFolders(const QString& name, const QStringList& dirs);
