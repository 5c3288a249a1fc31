#pragma once

#include <QFile>
#include <QString>
#include <QStringEncoder>
#include <QStringList>

// Writes a settings file as the program stores it, GB18030 with CRLF line
// ends, from UTF-8 text of "[Section]" and "key=value" lines (surrounding
// blanks trimmed, empty lines left out); replaces what the file held.
inline bool WriteIniText(const QString& path, const QString& text) {
    QString stored;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (!line.isEmpty())
            stored += line + QStringLiteral("\r\n");
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QStringEncoder encoder("GB18030");
    const QByteArray bytes = encoder.encode(stored);
    return file.write(bytes) == bytes.size();
}
