#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The text of a stored value as every reader sees it: blanks around it
// dropped, one pair of enclosing double or single quotes removed, and cut to
// 2047 bytes without splitting a character.
QByteArray cleanIniValue(QByteArrayView raw);

// Decimal with an optional sign, or hexadecimal after "0x", "0X" or "$" (up to
// 32 bits, so "0xFF000002" is the negative colour value). Anything else,
// including the empty text and numbers beyond 32 bits, is no number.
std::optional<int> parseIniInteger(QByteArrayView text);

// Drops the blanks the settings file ignores around names and values.
QByteArrayView trimIniBlanks(QByteArrayView text);
