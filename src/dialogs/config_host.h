#pragma once

#include <QString>

class AALabel;
class SoundPlayer;

// What the settings dialog needs of the timer window: its five labels, the
// previews on its background, its stay-on-top state, the current stage, the
// hotkey flag, the program's directory and the sound player. The timer window
// implements it; tests use a fake.
class ConfigHost {
public:
    virtual ~ConfigHost() = default;

    // The labels whose fonts and effects the dialog edits and saves.
    virtual AALabel& title1() = 0;
    virtual AALabel& Title2() = 0;
    virtual AALabel& lbl() = 0;
    virtual AALabel& lblnote() = 0;
    virtual AALabel& lblGroup() = 0;
    // Centres one of the labels above horizontally in the timer window.
    virtual void CenterLabel(AALabel& label) = 0;

    // Background previews, each taking effect at once. Colours are stored
    // colour values; the styles are the indexes of BK/ColorStyle (0..9, the
    // dialog's order) and BK/ImageStyle (0..4).
    virtual void previewGradientStartColor(qint32 colorValue) = 0;
    virtual void previewGradientStopColor(qint32 colorValue) = 0;
    virtual void previewColorStyle(int colorStyle) = 0;
    virtual void previewImageStyle(int imageStyle) = 0;

    // Whether the timer window is stay-on-top right now.
    virtual bool isStayOnTop() const = 0;

    // The stage the dialog edits, 1 to 8.
    virtual int currentStage() const = 0;
    virtual void setCurrentStage(int stage) = 0;
    // Marks the hotkeys for re-registration at the next ApplySettings.
    virtual void markHotkeysChanged() = 0;
    // Called when OK has stored changed REMOTE settings: the servers restart with them.
    virtual void markRemoteChanged() {}

    // The settings file's folder with its trailing separator (texture pictures go there).
    virtual QString appDir() const = 0;
    // Plays the sound test of the dialog.
    virtual SoundPlayer& soundPlayer() = 0;
};
