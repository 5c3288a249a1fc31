#pragma once

#include "ini_file.h"
#include "message_box.h"
#include "tfrmmain.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <memory>

// A timer window on a fresh directory of its own, with message boxes recorded
// instead of shown.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        appDir = dir.path() + "/";
        SetMessageHook([this](QWidget*, const QString& caption, const QString& text, MessageIcon) {
            messages << caption + "|" + text;
        });
    }
    void TearDown() override {
        window.reset();
        SetMessageHook({});
    }

    // Writes js.ini from UTF-8 lines before the window starts.
    void writeIni(const QString& text) {
        IniFile ini(iniPath());
        QString section;
        for (const QString& raw : text.split('\n')) {
            const QString line = raw.trimmed();
            if (line.startsWith('['))
                section = line.mid(1, line.size() - 2);
            else if (line.contains('='))
                ini.writeString(section, line.section('=', 0, 0), line.section('=', 1));
        }
    }

    Tfrmmain& open() {
        window = std::make_unique<Tfrmmain>(appDir);
        return *window;
    }

    QString iniPath() const { return appDir + "js.ini"; }
    QString read(const QString& section, const QString& key) const {
        return IniFile(iniPath()).readString(section, key, "<missing>");
    }

    QTemporaryDir dir;
    QString appDir;
    QStringList messages;
    std::unique_ptr<Tfrmmain> window;
};
