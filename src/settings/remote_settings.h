#pragma once

#include <QString>

class IniFile;

// The REMOTE section: whether the HTTP/WebSocket and OSC servers run, where
// they listen and the token that guards control. Everything is off and on
// loopback for a file without the section.
struct RemoteSettings {
    bool enabled = false;
    QString bind = QStringLiteral("127.0.0.1");
    int port = 4040;
    QString token;
    bool viewerNeedsToken = false;
    int oscPort = 0;     // 0: OSC off
    QString oscFeedback; // "host:port", empty: no feedback
    bool tokenInCode = false; // the control page's QR code carries the token

    bool operator==(const RemoteSettings&) const = default;
};

RemoteSettings LoadRemoteSettings(const IniFile& ini);
// Throws IniWriteError when the file cannot be written.
void SaveRemoteSettings(IniFile& ini, const RemoteSettings& settings);

// A new control token: 128 random bits from the system's generator, as 32 hex digits.
QString GenerateRemoteToken();

// The settings with a token, generating and storing one when remote control
// is enabled without it. Throws IniWriteError when the token cannot be stored.
RemoteSettings LoadRemoteSettingsEnsuringToken(IniFile& ini);
