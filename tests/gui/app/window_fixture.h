#pragma once

#include "clock.h"
#include "hotkey_null_grabber.h"
#include "ini_file.h"
#include "settings.h"
#include "message_box.h"
#include "settings_location.h"
#include "sound_player.h"
#include "tfrmmain.h"
#include "timer_engine.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <memory>

// A timer window on a fresh directory of its own, built as the program builds
// it but without sound and without an X server for hotkeys, with message boxes
// recorded instead of shown.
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
        engine.reset();
        settings.reset();
        ini.reset();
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

    // The settings file is js.ini in appDir unless settingsFile names another.
    Tfrmmain& open(const QString& settingsFile = {}) {
        const QString file = settingsFile.isEmpty() ? iniPath() : settingsFile;
        window.reset();
        engine.reset();
        settings.reset();
        ini = std::make_unique<IniFile>(file, /*makeFolder=*/true);
        settings = std::make_unique<Settings>(*ini);
        engine = std::make_unique<TimerEngine>(*settings, clock, player, settings->folder());
        window = std::make_unique<Tfrmmain>(TimerWindowParts{*settings, *engine, player, grabber, appDir});
        return *window;
    }

    QString iniPath() const { return appDir + "js.ini"; }
    QString read(const QString& section, const QString& key) const {
        return IniFile(iniPath()).readString(section, key, "<missing>");
    }

    QTemporaryDir dir;
    QString appDir;
    QStringList messages;
    SystemClock clock;
    NullSoundPlayer player;
    NullHotkeyGrabber grabber;
    std::unique_ptr<IniFile> ini;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<TimerEngine> engine;
    std::unique_ptr<Tfrmmain> window;
};
