#pragma once

#include "aa_label.h"
#include "background_widget.h"
#include "balloon_hint.h"
#include "fake_clock.h"
#include "flat_button.h"
#include "gif_animator.h"
#include "help_command.h"
#include "hotkey_null_grabber.h"
#include "ini_file.h"
#include "ini_text.h"
#include "message_box.h"
#include "settings.h"
#include "settings_location.h"
#include "sound_player.h"
#include "timer_engine.h"
#include "timer_window.h"
#include "window_commands.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <memory>

// The window's elements as a test sees them: through the window's narrow
// interface and, for the button bar and the menus, their object names.
struct WindowElements {
    explicit WindowElements(TimerWindow& w)
        : title1(&w.label(LabelId::Title1)), title2(&w.label(LabelId::Title2)), readOut(&w.label(LabelId::ReadOut)),
          note(&w.label(LabelId::Note)), stageName(&w.label(LabelId::Stage)), picture(&w.picture()),
          startButton(w.findChild<FlatButton*>("cmdstart")), stopButton(w.findChild<FlatButton*>("cmdstop")),
          pauseButton(w.findChild<FlatButton*>("cmdpause")), settingsButton(w.findChild<FlatButton*>("cmdset")),
          aboutButton(w.findChild<FlatButton*>("cmdabout")), quitButton(w.findChild<FlatButton*>("cmdquit")),
          balloon(w.findChild<BalloonHint*>()), menu(w.findChild<QMenu*>("PopupMenu")),
          stageMenu(w.findChild<QMenu*>("N_group")) {}

    AALabel* title1;
    AALabel* title2;
    AALabel* readOut;
    AALabel* note;
    AALabel* stageName;
    GifAnimator* picture;
    FlatButton* startButton;
    FlatButton* stopButton;
    FlatButton* pauseButton;
    FlatButton* settingsButton;
    FlatButton* aboutButton;
    FlatButton* quitButton;
    BalloonHint* balloon;
    QMenu* menu;
    QMenu* stageMenu;
};

inline WindowElements elementsOf(TimerWindow& w) {
    return WindowElements(w);
}

// A key pressed where the keyboard focus is (the window itself when nothing has it).
inline void pressKey(TimerWindow& w, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &w, &press);
}

// A click on an element of the window, as adjust mode sees it: 0 the background, 1-5 the labels, 6 the picture.
inline void clickElement(TimerWindow& w, int tag) {
    const WindowElements e(w);
    switch (tag) {
    case 0:
        emit w.background().clicked();
        return;
    case 6:
        emit e.picture->clicked();
        return;
    }
    for (AALabel* label : {e.title1, e.title2, e.readOut, e.note, e.stageName})
        if (label->tag() == tag)
            emit label->clicked();
}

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
    void writeIni(const QString& text) { ASSERT_TRUE(WriteIniText(iniPath(), text)); }

    // The settings file is js.ini in appDir unless settingsFile names another.
    TimerWindow& open(const QString& settingsFile = {}) {
        const QString file = settingsFile.isEmpty() ? iniPath() : settingsFile;
        window.reset();
        engine.reset();
        settings.reset();
        ini = std::make_unique<IniFile>(file, /*makeFolder=*/true);
        settings = std::make_unique<Settings>(*ini);
        engine = std::make_unique<TimerEngine>(*settings, clock, player, settings->folder());
        window = std::make_unique<TimerWindow>(TimerWindowParts{*settings, *engine, player, grabber});
        // The manual, as the program wires it.
        QObject::connect(&window->commands(), &WindowCommands::helpRequested, window.get(),
                         [this] { OpenHelp(window.get(), appDir); });
        return *window;
    }

    QString iniPath() const { return appDir + "js.ini"; }
    QString read(const QString& section, const QString& key) const {
        return IniFile(iniPath()).readString(section, key, "<missing>");
    }

    QTemporaryDir dir;
    QString appDir;
    QStringList messages;
    FakeClock clock; // the time of day stands still unless a test moves it
    NullSoundPlayer player;
    NullHotkeyGrabber grabber;
    std::unique_ptr<IniFile> ini;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<TimerEngine> engine;
    std::unique_ptr<TimerWindow> window;
};
