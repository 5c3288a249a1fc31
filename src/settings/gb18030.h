#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The settings file is GBK text; GB18030 reads and writes the same bytes for
// every GBK character and also keeps characters GBK cannot hold.
QString decodeGb18030(QByteArrayView bytes);
QByteArray encodeGb18030(const QString& text);

// The first maxBytes bytes of text, shortened so that no character is split.
QByteArray cutAtCharBoundary(const QByteArray& text, qsizetype maxBytes);

// Position of the ASCII character c in text, stepping over whole characters so
// that the second byte of a GBK character (0x40–0xFE, "]" included) is never
// taken for it; -1 when absent.
qsizetype indexOfAsciiChar(QByteArrayView text, char c);
