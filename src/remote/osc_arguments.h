#pragma once

#include <QByteArray>
#include <QString>

#include <lo/lo.h>

#include <optional>

// The first argument of an OSC message as a whole number, from any numeric OSC type.
std::optional<qint64> numberArgument(lo_message message);
// The first argument as text (string or symbol).
std::optional<QString> textArgument(lo_message message);
// The packet of message sent to path.
QByteArray serialise(const char* path, lo_message message);
