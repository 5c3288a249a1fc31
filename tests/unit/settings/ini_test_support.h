#pragma once

#include "ini_file.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

// QString in failures as readable text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// A fresh directory with a js.ini path in it; the file itself exists only once written.
class IniFixture : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("js.ini")); }

    void putFile(const QByteArray& bytes) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray fileBytes() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool fileExists() const { return QFile::exists(path()); }

    QTemporaryDir m_dir;
};

// Shows file contents with their line ends in test names and failures.
inline std::string visibleBytes(const QByteArray& bytes, qsizetype limit = 80) {
    std::string out;
    for (qsizetype i = 0; i < bytes.size() && i < limit; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c < 0x20 || c >= 0x7f) {
            static const char* hex = "0123456789ABCDEF";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else
            out += char(c);
    }
    if (bytes.size() > limit)
        out += "...";
    return out;
}
