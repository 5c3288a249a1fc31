#include "gb18030.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

bool isAscii(QByteArrayView bytes) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

bool inRange(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

// Length of the character starting at pos: one byte for ASCII, two for GBK,
// four for the rest of GB18030. A byte that starts no valid sequence counts alone.
qsizetype charLength(QByteArrayView bytes, qsizetype pos) {
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const qsizetype left = bytes.size() - pos;
    if (!inRange(at(pos), 0x81, 0xFE) || left < 2)
        return 1;
    const unsigned char second = at(pos + 1);
    if (inRange(second, 0x40, 0x7E) || inRange(second, 0x80, 0xFE))
        return 2;
    if (inRange(second, 0x30, 0x39) && left >= 4 && inRange(at(pos + 2), 0x81, 0xFE) &&
        inRange(at(pos + 3), 0x30, 0x39))
        return 4;
    return 1;
}

} // namespace

QString decodeGb18030(QByteArrayView bytes) {
    // Names and numbers are plain ASCII; they skip the converter.
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder decoder("GB18030");
    return decoder.decode(bytes);
}

QByteArray encodeGb18030(const QString& text) {
    bool ascii = true;
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return text.toLatin1();
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

QByteArray cutAtCharBoundary(const QByteArray& text, qsizetype maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype next = pos + charLength(text, pos);
        if (next > maxBytes)
            break;
        pos = next;
    }
    return text.left(pos);
}

qsizetype indexOfAsciiChar(QByteArrayView text, char c) {
    for (qsizetype pos = 0; pos < text.size(); pos += charLength(text, pos)) {
        if (text[pos] == c)
            return pos;
    }
    return -1;
}
