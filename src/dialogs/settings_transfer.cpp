#include "settings_transfer.h"

#include "aa_label.h"
#include "color_panel.h"
#include "config_dialog.h"
#include "config_host.h"
#include "filename_edit.h"
#include "hotkey_edit.h"
#include "int_edit.h"
#include "label_font.h"
#include "output_controls.h"
#include "radio_group.h"
#include "settings.h"
#include "settings_defaults.h"
#include "shortcut_text.h"
#include "text_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// The screen the window sizes itself by, as the window takes it.
QSize primaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

// Blanks around a title go; other white space (the ideographic space) stays.
QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

int fontStyleOf(const QFont& font) {
    return (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) | (font.underline() ? fsUnderline : 0) |
           (font.strikeOut() ? fsStrikeOut : 0);
}

// A list's index is set without running its change handler.
void setListIndex(QComboBox* list, int index) {
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(index < list->count() ? index : -1);
}

void checkShowMode(Tfrm_Config& d, int mode) {
    QRadioButton* const buttons[3] = {d.RB_Full, d.RB_mini, d.RB_user};
    if (mode >= 0 && mode <= 2) {
        buttons[mode]->setChecked(true);
        return;
    }
    // An unknown mode checks none, which exclusive radio buttons do not allow by themselves.
    for (QRadioButton* button : buttons) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

struct StageFields {
    IntEdit* hours[5];
    IntEdit* minutes[6];
    IntEdit* seconds[6];
    QCheckBox* enables[5];
};

StageFields stageFields(Tfrm_Config& d) {
    return {{d.SE_H_ST, d.SE_H_A1, d.SE_H_A2, d.SE_H_A3, d.SE_H_A4},
            {d.SE_M_ST, d.SE_M_A1, d.SE_M_A2, d.Se_m_A3, d.Se_m_A4, d.Se_m_djs},
            {d.SE_S_ST, d.Se_s_A1, d.Se_s_A2, d.Se_s_A3, d.Se_s_A4, d.Se_s_djs},
            {d.cb_a1, d.cb_a2, d.cb_a3, d.cb_a4, d.cb_djs}};
}


} // namespace

void LoadSettingsIntoDialog(Tfrm_Config& d) {
    const Settings& settings = d.settings();
    const RunSettings& run = settings.run();
    const WindowSettings& window = settings.window();

    d.RadioGroup_mode->setItemIndex(run.countMode);
    d.FlatCheckBox_AutoStop->setChecked(run.autoStop);
    checkShowMode(d, run.windowMode);
    d.cb_CanMinimaze->setChecked(window.stayOnTop);
    d.FlatCheckBox_maohao->setChecked(run.separatorBlinks);
    d.cb_hint->setChecked(window.hints);
    setListIndex(d.CBB_ShowType, run.readOutLayout);
    const QSize size = defaults::customWindowSize(primaryScreenSize());
    d.edt_width->setValue(window.customWidth.value_or(size.width()));
    d.edt_height->setValue(window.customHeight.value_or(size.height()));

    // A current stage outside 1..8 cannot be shown; stage 1 is.
    const int group = d.host().cur_group().toInt();
    setListIndex(d.cb_groups, group >= 1 && group <= 8 ? group - 1 : 0);

    d.FlatCheckBox_AutoAdjust->setChecked(run.autoAdjust);
    d.cb_Group->setChecked(window.showStageName);
    d.edt_Transparent->setValue(window.opacity);
    setListIndex(d.cb_color_style, window.gradientStyle);
    setListIndex(d.cb_image_style, window.pictureStyle);
    d.filename_GIF->setFileName(window.animationFile);
    d.Filename_Flash->setFileName(window.flashFile);
    d.rzchckbx_centerTimer->setChecked(window.centerReadOut);
    const TitleSettings& titles = settings.titles();
    d.title1->setText(titles.first);
    d.title2->setText(titles.second);
    d.cb_Center_Title1->setChecked(titles.centerFirst);
    d.cb_Center_Title2->setChecked(titles.centerSecond);

    for (const PhaseRowControls& row : d.phaseRows()) {
        const PhaseLook& look = settings.look(QString::fromLatin1(row.slot).toInt());
        if (row.flash)
            row.flash->setChecked(look.flash);
        row.back1->setColor(look.backStart);
        row.back2->setColor(look.backStop);
        row.picture->setChecked(look.showsPicture);
        row.pictureFile->setFileName(look.picture);
        row.sound->setFileName(look.sound);
        row.timeColor->setColor(look.timeColor);
    }

    d.FlatEdit_AfterAutoStop->setText(run.autoStopNote);
    d.FlatEdit_Stop1->setText(run.usedNote);
    d.FlatEdit_Stop2->setText(run.overtimeNote);

    const HotkeySettings& hotkeys = settings.hotkeys();
    d.cb_hotkey->setChecked(hotkeys.enabled);
    d.HotKey_start->setShortcut(ShortcutFromText(hotkeys.start));
    d.HotKey_pause->setShortcut(ShortcutFromText(hotkeys.pause));
    d.HotKey_stop->setShortcut(ShortcutFromText(hotkeys.stop));
    LoadOutputIntoDialog(d);
}

void SaveSettingsFromDialog(Tfrm_Config& d) {
    ConfigHost& host = d.host();
    GeneralSettings g;
    g.run.countMode = d.RadioGroup_mode->itemIndex();
    g.run.autoStop = d.FlatCheckBox_AutoStop->isChecked();
    // A mode no button shows stays as the file has it.
    g.storeWindowMode = d.RB_Full->isChecked() || d.RB_mini->isChecked() || d.RB_user->isChecked();
    g.run.windowMode = d.RB_mini->isChecked() ? 1 : d.RB_user->isChecked() ? 2 : 0;
    g.window.stayOnTop = d.cb_CanMinimaze->isChecked();
    g.window.centerReadOut = d.rzchckbx_centerTimer->isChecked();

    const QFont timeFont = host.lbl().labelFont();
    g.readOutFontName = timeFont.family();
    g.readOutFontSize = qRound(timeFont.pointSizeF());
    g.readOutFontStyle = FontStyleToText(fontStyleOf(timeFont));

    g.run.separatorBlinks = d.FlatCheckBox_maohao->isChecked();
    g.window.hints = d.cb_hint->isChecked();
    g.titles.first = trimBlanks(d.title1->text());
    g.titles.second = trimBlanks(d.title2->text());
    g.titles.centerFirst = d.cb_Center_Title1->isChecked();
    g.titles.centerSecond = d.cb_Center_Title2->isChecked();

    g.run.autoAdjust = d.FlatCheckBox_AutoAdjust->isChecked();
    g.window.opacity = d.edt_Transparent->value();
    g.window.pictureStyle = d.cb_image_style->currentIndex();
    g.window.animationFile = d.filename_GIF->fileName();
    g.window.flashFile = d.Filename_Flash->fileName();
    g.window.showStageName = d.cb_Group->isChecked();
    g.window.gradientStyle = d.cb_color_style->currentIndex();
    g.run.readOutLayout = d.CBB_ShowType->currentIndex();
    g.window.customWidth = d.edt_width->value();
    g.window.customHeight = d.edt_height->value();

    for (const PhaseRowControls& row : d.phaseRows()) {
        PhaseLook& look = g.looks[QString::fromLatin1(row.slot).toInt()];
        look.backStart = row.back1->color();
        look.backStop = row.back2->color();
        look.picture = row.pictureFile->fileName();
        look.showsPicture = row.picture->isChecked();
        look.flash = row.flash && row.flash->isChecked();
        look.timeColor = row.timeColor->color();
        look.sound = row.sound->fileName();
    }
    g.run.autoStopNote = d.FlatEdit_AfterAutoStop->text();
    g.run.usedNote = d.FlatEdit_Stop1->text();
    g.run.overtimeNote = d.FlatEdit_Stop2->text();

    g.hotkeys.enabled = d.cb_hotkey->isChecked();
    g.hotkeys.start = ShortcutToText(d.HotKey_start->shortcut());
    g.hotkeys.pause = ShortcutToText(d.HotKey_pause->shortcut());
    g.hotkeys.stop = ShortcutToText(d.HotKey_stop->shortcut());
    g.output = OutputFromDialog(d);

    const QString appDir = host.appDir();
    d.settings().saveGeneral(g, [&] {
        SaveLabelFont(d.settings(), host.title1(), LabelId::Title1, appDir);
        SaveLabelFont(d.settings(), host.Title2(), LabelId::Title2, appDir);
        SaveLabelFont(d.settings(), host.lbl(), LabelId::ReadOut, appDir);
        SaveLabelFont(d.settings(), host.lblnote(), LabelId::Note, appDir);
        SaveLabelFont(d.settings(), host.lblGroup(), LabelId::Stage, appDir);
    });
}

void LoadStageIntoDialog(Tfrm_Config& d, const QString& g) {
    const StagePlan& plan = d.settings().stage(g.toInt());
    const StageFields f = stageFields(d);
    f.hours[0]->setValue(plan.hours);
    f.minutes[0]->setValue(plan.minutes);
    f.seconds[0]->setValue(plan.seconds);
    for (int n = 1; n <= 4; ++n) {
        const AlarmPlan& alarm = plan.alarms[n - 1];
        f.hours[n]->setValue(alarm.hours);
        f.minutes[n]->setValue(alarm.minutes);
        f.seconds[n]->setValue(alarm.seconds);
        f.enables[n - 1]->setChecked(alarm.enabled);
    }
    f.minutes[5]->setValue(plan.finalMinutes);
    f.seconds[5]->setValue(plan.finalSeconds);
    f.enables[4]->setChecked(plan.finalSecondsEnabled);
    d.edt_groups->setText(plan.name);
    d.note_st->setText(plan.startNote);
    QLineEdit* const alarmNotes[4] = {d.note_a1, d.note_a2, d.note_a3, d.note_a4};
    for (int n = 0; n < 4; ++n)
        alarmNotes[n]->setText(plan.alarms[n].note);
    d.note_djs->setText(plan.finalNote);
    d.note_over->setText(plan.overtimeNoteOrDefault());
}

void SaveStageFromDialog(Tfrm_Config& d, const QString& g) {
    const StageFields f = stageFields(d);
    StagePlan plan;
    plan.hours = f.hours[0]->value();
    plan.minutes = f.minutes[0]->value();
    plan.seconds = f.seconds[0]->value();
    QLineEdit* const alarmNotes[4] = {d.note_a1, d.note_a2, d.note_a3, d.note_a4};
    for (int n = 1; n <= 4; ++n)
        plan.alarms[n - 1] = {f.enables[n - 1]->isChecked(), f.hours[n]->value(), f.minutes[n]->value(),
                              f.seconds[n]->value(), alarmNotes[n - 1]->text()};
    plan.finalSecondsEnabled = f.enables[4]->isChecked();
    plan.finalMinutes = f.minutes[5]->value();
    plan.finalSeconds = f.seconds[5]->value();
    plan.name = d.edt_groups->text();
    plan.startNote = d.note_st->text();
    plan.finalNote = d.note_djs->text();
    plan.overtimeNote = d.note_over->text();
    d.settings().saveStage(g.toInt(), plan);
}
