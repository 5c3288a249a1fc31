#include "remote_command.h"

#include "run_control.h"
#include "status_json.h"

#include <QJsonValue>

#include <array>
#include <cmath>

namespace {
constexpr std::array<CommandSpec, 8> kCommands{{
    {CommandId::Start, "start", ArgKind::None, nullptr},
    {CommandId::Stop, "stop", ArgKind::None, nullptr},
    {CommandId::Pause, "pause", ArgKind::None, nullptr},
    {CommandId::Continue, "continue", ArgKind::None, nullptr},
    {CommandId::Reset, "reset", ArgKind::None, nullptr},
    {CommandId::Stage, "stage", ArgKind::Stage, "stage"},
    {CommandId::Adjust, "adjust", ArgKind::Seconds, "seconds"},
    {CommandId::Message, "message", ArgKind::Text, "text"},
}};

const char* nameOf(CommandId id) {
    for (const CommandSpec& entry : kCommands)
        if (entry.id == id)
            return entry.name;
    return "?";
}
} // namespace

std::span<const CommandSpec> commandTable() {
    return kCommands;
}

const CommandSpec* findCommand(QStringView name) {
    for (const CommandSpec& entry : kCommands)
        if (name == QLatin1StringView(entry.name))
            return &entry;
    return nullptr;
}

bool validStage(qint64 number) {
    return number >= 1 && number <= 8;
}
bool validSeconds(qint64 seconds) {
    return seconds >= -kMaxAdjustSeconds && seconds <= kMaxAdjustSeconds;
}

std::optional<qint64> wholeNumber(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 2147483647.0)
        return std::nullopt;
    return static_cast<qint64>(d);
}

std::variant<Command, QString> commandFromJson(const CommandSpec& entry, const QJsonObject& args) {
    Command command{entry.id, 0, {}};
    if (entry.arg == ArgKind::None)
        return command;
    const QString key = QString::fromLatin1(entry.jsonKey);
    const QJsonValue value = args.value(key);
    switch (entry.arg) {
    case ArgKind::None:
        break;
    case ArgKind::Stage: {
        const auto n = wholeNumber(value);
        if (!n || !validStage(*n))
            return QStringLiteral("\"stage\" must be a whole number from 1 to 8");
        command.number = int(*n);
        break;
    }
    case ArgKind::Seconds: {
        const auto n = wholeNumber(value);
        if (!n || !validSeconds(*n))
            return QStringLiteral("\"seconds\" must be a whole number from -%1 to %1").arg(kMaxAdjustSeconds);
        command.number = int(*n);
        break;
    }
    case ArgKind::Text:
        if (!value.isString())
            return QStringLiteral("\"text\" must be a string");
        command.text = value.toString();
        break;
    }
    return command;
}

Command commandWithNumber(const CommandSpec& entry, int number) {
    return Command{entry.id, number, {}};
}
Command commandWithText(const CommandSpec& entry, const QString& text) {
    return Command{entry.id, 0, text};
}

CommandResult runCommand(RunControl& control, const Command& command) {
    // Locked (the settings dialog is open): that is the reason, whatever the command or the run's state.
    if (const QString why = control.refusal(); !why.isEmpty())
        return {false, why};
    // A stage without a name is not in the menu at all (stage 1 always is):
    // that, not the run's state, is why it cannot be chosen.
    if (command.id == CommandId::Stage && command.number >= 2 && command.number <= 8 &&
        control.status().stageNames[std::size_t(command.number - 1)].trimmed().isEmpty())
        return {false, QStringLiteral("stage %1 is not defined").arg(command.number), 404};
    bool ok = false;
    switch (command.id) {
    case CommandId::Start:
        ok = control.start();
        break;
    case CommandId::Stop:
        ok = control.stop();
        break;
    case CommandId::Pause:
        ok = control.pause();
        break;
    case CommandId::Continue:
        ok = control.resume();
        break;
    case CommandId::Reset:
        ok = control.reset();
        break;
    case CommandId::Stage:
        ok = control.selectStage(command.number);
        break;
    case CommandId::Adjust:
        ok = control.adjust(command.number);
        break;
    case CommandId::Message:
        ok = control.setMessage(command.text);
        break;
    }
    if (ok)
        return {true, {}};
    return {false, QStringLiteral("%1 is not allowed while the run is %2")
                       .arg(QLatin1StringView(nameOf(command.id)), stateName(control.status().state))};
}
