#pragma once

#include <QString>

// What decides where the settings file lives.
struct SettingsLocationInputs {
    QString appDir;        // the executable's folder, with the trailing "/"
    QString configOption;  // the file given with --config, or empty
    QString configEnv;     // $HORAVOX_CONFIG, or empty
    QString xdgConfigHome; // $XDG_CONFIG_HOME, or empty
    QString home;          // $HOME
};

// The settings file to use, as an absolute path. A file named on the command
// line wins, then $HORAVOX_CONFIG; otherwise js.ini beside the executable when
// that folder (or a js.ini already there) can be written, as a portable copy
// has always kept it, unless it is a system folder (/usr, /opt, /bin, /sbin);
// otherwise js.ini in the user's configuration folder
// ($XDG_CONFIG_HOME/horavox, by default ~/.config/horavox). Nothing is
// created here: the folder comes into being with the first write.
QString ChooseSettingsFile(const SettingsLocationInputs& in);

// The inputs from the process environment.
SettingsLocationInputs SettingsLocationFromEnvironment(const QString& appDir, const QString& configOption);

// The folder of a settings file, with the trailing "/": the label texture
// pictures live there, and bare sound and picture names are looked up there first.
QString SettingsFolderOf(const QString& settingsFile);
