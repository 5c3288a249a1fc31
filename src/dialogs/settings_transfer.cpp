#include "settings_transfer.h"

#include "aa_label.h"
#include "color_panel.h"
#include "config_dialog.h"
#include "config_host.h"
#include "filename_edit.h"
#include "hotkey_edit.h"
#include "ini_file.h"
#include "int_edit.h"
#include "label_font.h"
#include "output_controls.h"
#include "radio_group.h"
#include "settings.h"
#include "settings_defaults.h"
#include "settings_keys.h"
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

namespace sys = keys::system;

QString key(const char* name) {
    return QLatin1String(name);
}
QString key(const char* name, const QString& suffix) {
    return QLatin1String(name) + suffix;
}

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
    IniFile& ini = d.ini();
    const Settings& settings = d.settings();
    const RunSettings& run = settings.run();
    const QString SYS = key(sys::section);
    const QString TL = key(keys::timelabel::section);
    const QString BK = key(keys::bk::section);

    d.RadioGroup_mode->setItemIndex(run.countMode);
    d.FlatCheckBox_AutoStop->setChecked(run.autoStop);
    checkShowMode(d, run.windowMode);
    d.cb_CanMinimaze->setChecked(ini.readBool(SYS, key(sys::CanotBemini), false));
    d.FlatCheckBox_maohao->setChecked(run.separatorBlinks);
    d.cb_hint->setChecked(ini.readBool(SYS, key(sys::Hint), false));
    setListIndex(d.CBB_ShowType, run.readOutLayout);
    const QSize size = defaults::customWindowSize(primaryScreenSize());
    d.edt_width->setValue(ini.readInteger(SYS, key(sys::Width), size.width()));
    d.edt_height->setValue(ini.readInteger(SYS, key(sys::Height), size.height()));

    // A current stage outside 1..8 cannot be shown; stage 1 is.
    const int group = d.host().cur_group().toInt();
    setListIndex(d.cb_groups, group >= 1 && group <= 8 ? group - 1 : 0);

    d.FlatCheckBox_AutoAdjust->setChecked(run.autoAdjust);
    d.cb_Group->setChecked(ini.readBool(SYS, key(sys::Group), false));
    d.edt_Transparent->setValue(ini.readInteger(SYS, key(sys::Transparent), 255));
    setListIndex(d.cb_color_style, ini.readInteger(BK, key(keys::bk::ColorStyle), 5));
    setListIndex(d.cb_image_style, ini.readInteger(BK, key(keys::bk::ImageStyle), 3));
    d.filename_GIF->setFileName(ini.readString(BK, key(keys::bk::GIFFile), QString()));
    d.Filename_Flash->setFileName(ini.readString(BK, key(keys::bk::FlashFile), QString()));
    d.rzchckbx_centerTimer->setChecked(ini.readBool(TL, key(keys::timelabel::Center), true));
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
    IniFile& ini = d.ini();
    ConfigHost& host = d.host();
    const QString SYS = key(sys::section);
    const QString TL = key(keys::timelabel::section);
    const QString BK = key(keys::bk::section);
    const QString T1 = key(keys::title::section1);
    const QString T2 = key(keys::title::section2);

    ini.writeInteger(SYS, key(sys::jsMode), d.RadioGroup_mode->itemIndex());
    ini.writeBool(SYS, key(sys::AutoStop), d.FlatCheckBox_AutoStop->isChecked());
    if (d.RB_Full->isChecked())
        ini.writeInteger(SYS, key(sys::ShowMode), 0);
    if (d.RB_mini->isChecked())
        ini.writeInteger(SYS, key(sys::ShowMode), 1);
    if (d.RB_user->isChecked())
        ini.writeInteger(SYS, key(sys::ShowMode), 2);
    ini.writeBool(SYS, key(sys::CanotBemini), d.cb_CanMinimaze->isChecked());
    ini.writeBool(TL, key(keys::timelabel::Center), d.rzchckbx_centerTimer->isChecked());

    const QFont timeFont = host.lbl().labelFont();
    ini.writeString(TL, key(keys::timelabel::TIME_fontName), timeFont.family());
    ini.writeInteger(TL, key(keys::timelabel::TIME_fontsize), qRound(timeFont.pointSizeF()));
    ini.writeString(TL, key(keys::timelabel::TIME_fontstyle), FontStyleToText(fontStyleOf(timeFont)));

    ini.writeBool(TL, key(keys::timelabel::MaoHao), d.FlatCheckBox_maohao->isChecked());
    ini.writeBool(SYS, key(sys::Hint), d.cb_hint->isChecked());
    ini.writeString(T1, key(keys::title::Caption), trimBlanks(d.title1->text()));
    ini.writeString(T2, key(keys::title::Caption), trimBlanks(d.title2->text()));
    ini.writeBool(T1, key(keys::title::Center), d.cb_Center_Title1->isChecked());
    ini.writeBool(T2, key(keys::title::Center), d.cb_Center_Title2->isChecked());

    const QString appDir = host.appDir();
    SaveLabelFont(ini, host.title1(), T1, appDir);
    SaveLabelFont(ini, host.Title2(), T2, appDir);
    SaveLabelFont(ini, host.lbl(), key(keys::timelabel::fontSection), appDir);
    SaveLabelFont(ini, host.lblnote(), key(keys::notelabel::fontSection), appDir);
    SaveLabelFont(ini, host.lblGroup(), key(keys::group::section), appDir);

    ini.writeBool(SYS, key(sys::AutoAdjust), d.FlatCheckBox_AutoAdjust->isChecked());
    ini.writeInteger(SYS, key(sys::Transparent), d.edt_Transparent->value());
    ini.writeInteger(BK, key(keys::bk::ImageStyle), d.cb_image_style->currentIndex());
    ini.writeString(BK, key(keys::bk::GIFFile), d.filename_GIF->fileName());
    ini.writeString(BK, key(keys::bk::FlashFile), d.Filename_Flash->fileName());
    ini.writeBool(SYS, key(sys::Group), d.cb_Group->isChecked());
    ini.writeInteger(BK, key(keys::bk::ColorStyle), d.cb_color_style->currentIndex());
    ini.writeInteger(SYS, key(sys::ShowType), d.CBB_ShowType->currentIndex());
    ini.writeInteger(SYS, key(sys::Width), d.edt_width->value());
    ini.writeInteger(SYS, key(sys::Height), d.edt_height->value());

    const auto rows = d.phaseRows();
    for (const PhaseRowControls& row : rows)
        ini.writeInteger(BK, key(keys::bk::BKC, row.slot), row.back1->color());
    for (const PhaseRowControls& row : rows)
        ini.writeInteger(BK, key(keys::bk::BKC1, row.slot), row.back2->color());
    for (const PhaseRowControls& row : rows)
        ini.writeString(BK, key(keys::bk::BKF, row.slot), row.pictureFile->fileName());
    for (const PhaseRowControls& row : rows)
        ini.writeBool(BK, key(keys::bk::BKBMP, row.slot), row.picture->isChecked());
    const QString FL = key(keys::flash::section);
    for (const PhaseRowControls& row : rows)
        if (row.flash)
            ini.writeBool(FL, key(keys::flash::F, row.slot), row.flash->isChecked());
    const QString NL = key(keys::notelabel::section);
    ini.writeString(NL, key(keys::notelabel::Text_AutoStop), d.FlatEdit_AfterAutoStop->text());
    ini.writeString(NL, key(keys::notelabel::Text_Stop1), d.FlatEdit_Stop1->text());
    ini.writeString(NL, key(keys::notelabel::Text_Stop2), d.FlatEdit_Stop2->text());
    for (const PhaseRowControls& row : rows)
        ini.writeInteger(TL, key(keys::timelabel::TLC, row.slot), row.timeColor->color());
    const QString SND = key(keys::sound::section);
    for (const PhaseRowControls& row : rows)
        ini.writeString(SND, key(keys::sound::SF, row.slot), row.sound->fileName());

    ini.writeBool(SYS, key(sys::Hotkey), d.cb_hotkey->isChecked());
    const QString HK = key(keys::hotkey::section);
    ini.writeString(HK, key(keys::hotkey::start), ShortcutToText(d.HotKey_start->shortcut()));
    ini.writeString(HK, key(keys::hotkey::pause), ShortcutToText(d.HotKey_pause->shortcut()));
    ini.writeString(HK, key(keys::hotkey::stop), ShortcutToText(d.HotKey_stop->shortcut()));
    SaveOutputFromDialog(d);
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
