#include "settings_location.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace {

const QString kFileName = QStringLiteral("js.ini");

// access() rather than the permission bits: it also knows read-only mounts
// and what root may write.
bool writable(const QString& path) {
    return access(QFile::encodeName(path).constData(), W_OK) == 0;
}

QString absolute(const QString& path) {
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

QString withSlash(const QString& dir) {
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

// Folders that hold installed programs, which root could write but no program
// should: its settings go to root's own configuration folder instead.
bool systemFolder(const QString& dir) {
    const QString path = withSlash(QDir::cleanPath(dir));
    for (const char* prefix : {"/usr/", "/opt/", "/bin/", "/sbin/"})
        if (path.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

} // namespace

QString ChooseSettingsFile(const SettingsLocationInputs& in) {
    if (!in.configOption.isEmpty())
        return absolute(in.configOption);
    if (!in.configEnv.isEmpty())
        return absolute(in.configEnv);

    const QString beside = withSlash(in.appDir) + kFileName;
    const bool besideExists = QFileInfo::exists(beside);
    if (!systemFolder(in.appDir) && ((besideExists && writable(beside)) || (!besideExists && writable(in.appDir))))
        return absolute(beside);

    // A relative XDG_CONFIG_HOME is invalid and ignored, as the base directory rules say.
    QString configHome = in.xdgConfigHome;
    if (!QDir::isAbsolutePath(configHome))
        configHome = withSlash(in.home) + QStringLiteral(".config");
    return QDir::cleanPath(configHome + QStringLiteral("/horavox/") + kFileName);
}

SettingsLocationInputs SettingsLocationFromEnvironment(const QString& appDir, const QString& configOption) {
    SettingsLocationInputs in;
    in.appDir = appDir;
    in.configOption = configOption;
    in.configEnv = qEnvironmentVariable("HORAVOX_CONFIG");
    in.xdgConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    in.home = qEnvironmentVariable("HOME", QDir::homePath());
    return in;
}

QString SettingsFolderOf(const QString& settingsFile) {
    return withSlash(QFileInfo(settingsFile).absolutePath());
}
