#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The run as a remote viewer sees it: one snapshot that HTTP, WebSocket and
// OSC all report the same way (see status_json.h for its JSON form).
enum class RemoteRunState { Ready, Running, Paused, Stopped, Clock };
enum class RemoteMode { Up, Down, Clock };
// Why every command is refused just now, whatever the run's state allows.
enum class RemoteLock { None, Settings };

struct RunStatus {
    RemoteRunState state = RemoteRunState::Ready;
    RemoteMode mode = RemoteMode::Down;
    QString display; // the read-out as the desktop shows it, with ":" between the fields
    int h = 0, m = 0, s = 0;
    bool overtime = false;
    QString phase = QStringLiteral("0"); // "0".."7"
    int stageNumber = 1;
    QString stageName;
    QString note;    // the phase's note
    QString message; // the message to the speaker; the desktop shows it instead of the note
    bool messageBlink = false; // the stage blinks the message (when there is one)
    std::array<QString, 2> titles;
    std::uint32_t timeColor = 0; // 0xRRGGBB
    std::array<std::uint32_t, 2> background{};
    std::array<QString, 8> stageNames; // the stage menu's names, empty where a stage is not offered
    RemoteLock lock = RemoteLock::None;

    bool operator==(const RunStatus&) const = default;
};
