#include "remote_settings.h"

#include "ini_file.h"
#include "settings_keys.h"

#include <QRandomGenerator>

namespace k = keys::remote;

namespace {
QString section() { return QString::fromLatin1(k::section); }
QString key(const char* name) { return QString::fromLatin1(name); }
bool validPort(int port) { return port > 0 && port <= 65535; }
} // namespace

RemoteSettings LoadRemoteSettings(const IniFile& ini) {
    RemoteSettings s;
    s.enabled = ini.readBool(section(), key(k::Enabled), s.enabled);
    s.bind = ini.readString(section(), key(k::Bind), s.bind).trimmed();
    if (s.bind.isEmpty())
        s.bind = RemoteSettings{}.bind;
    const int port = ini.readInteger(section(), key(k::Port), s.port);
    s.port = validPort(port) ? port : RemoteSettings{}.port;
    s.token = ini.readString(section(), key(k::Token), s.token).trimmed();
    s.viewerNeedsToken = ini.readBool(section(), key(k::ViewerNeedsToken), s.viewerNeedsToken);
    const int oscPort = ini.readInteger(section(), key(k::OscPort), s.oscPort);
    s.oscPort = validPort(oscPort) ? oscPort : 0;
    s.oscFeedback = ini.readString(section(), key(k::OscFeedback), s.oscFeedback).trimmed();
    s.tokenInCode = ini.readBool(section(), key(k::TokenInCode), s.tokenInCode);
    return s;
}

void SaveRemoteSettings(IniFile& ini, const RemoteSettings& s) {
    IniFile::Batch batch(ini);
    ini.writeBool(section(), key(k::Enabled), s.enabled);
    ini.writeString(section(), key(k::Bind), s.bind);
    ini.writeInteger(section(), key(k::Port), s.port);
    ini.writeString(section(), key(k::Token), s.token);
    ini.writeBool(section(), key(k::ViewerNeedsToken), s.viewerNeedsToken);
    ini.writeInteger(section(), key(k::OscPort), s.oscPort);
    ini.writeString(section(), key(k::OscFeedback), s.oscFeedback);
    ini.writeBool(section(), key(k::TokenInCode), s.tokenInCode);
    batch.commit();
}

QString GenerateRemoteToken() {
    // QRandomGenerator::system() reads the operating system's cryptographic source.
    QString token;
    for (int i = 0; i < 4; ++i)
        token += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return token;
}

RemoteSettings LoadRemoteSettingsEnsuringToken(IniFile& ini) {
    RemoteSettings s = LoadRemoteSettings(ini);
    if (s.enabled && s.token.isEmpty()) {
        s.token = GenerateRemoteToken();
        ini.writeString(section(), key(k::Token), s.token);
    }
    return s;
}
