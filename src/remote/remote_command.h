#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>
#include <span>
#include <variant>

class RunControl;

// The one command table shared by HTTP, WebSocket and OSC: a name, the kind
// of argument it takes, and how it reaches the RunControl. The protocols only
// differ in where the name and the argument come from.
enum class CommandId { Start, Stop, Pause, Continue, Reset, Stage, Adjust, Message };
enum class ArgKind { None, Stage, Seconds, Text };

struct CommandSpec {
    CommandId id;
    const char* name; // "start", ..., the last part of /api/<name> and /horavox/<name>
    ArgKind arg;
    const char* jsonKey; // the argument's key in a JSON body or WebSocket message; null without one
};

struct Command {
    CommandId id = CommandId::Start;
    int number = 0; // stage 1..8 or seconds
    QString text;
};

struct CommandResult {
    bool ok = false;
    QString error;    // for a command that is refused, its real reason
    int status = 409; // the HTTP status of a refusal: 409 not now, 404 no such stage
};

inline constexpr int kMaxAdjustSeconds = 99 * 3600 + 59 * 60 + 59;

std::span<const CommandSpec> commandTable();
const CommandSpec* findCommand(QStringView name);

// Argument checks shared by every protocol; nullopt-free errors are texts for the reply.
bool validStage(qint64 number);
bool validSeconds(qint64 seconds);
// A JSON number that is a whole number in the range of int, else nullopt.
std::optional<qint64> wholeNumber(const QJsonValue& value);

// The command with its argument read from a JSON object (body or WebSocket
// message), or the reason it is malformed.
std::variant<Command, QString> commandFromJson(const CommandSpec& entry, const QJsonObject& args);
// A command whose argument the caller has read and checked.
Command commandWithNumber(const CommandSpec& entry, int number);
Command commandWithText(const CommandSpec& entry, const QString& text);

CommandResult runCommand(RunControl& control, const Command& command);
