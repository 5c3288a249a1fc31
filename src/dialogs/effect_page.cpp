// The inner page 效果: per-phase colours, flash and picture switches, pictures and sounds.
#include "build_helpers.h"
#include "click_label.h"
#include "color_panel.h"
#include "config_dialog.h"
#include "filename_edit.h"
#include "sounds_folder.h"
#include "text_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>

namespace {

constexpr int kRowTop = 30; // the same rows as the page 时间
constexpr int kRowStep = 25;
constexpr int kRowHeight = 22;
constexpr int rowY(int row) {
    return kRowTop + row * kRowStep;
}

const QString kPictureFilter = QStringLiteral("Image "
                                              "Files(*.bmp;*.jpg;*.jpeg;*.gif;*.emf;*.ico;*.pcx;*.ani;*.wmf)|*.bmp;*."
                                              "jpg;*.jpeg;*.gif;*.emf;*.ico;*.pcx;*.ani;*.wmf");
const QString kSoundFilter =
    QStringLiteral("声音文件|*.wav;*.WAV;*.ogg;*.OGG;*.mp3;*.MP3;*.flac;*.FLAC;*.mid;*.MID;*.midi;*.MIDI");

} // namespace

void Tfrm_Config::buildEffectPage(QWidget* page) {
    auto heading = [page](ClickLabel* label, int x, int w) {
        place(label, page, x, 0, w, 28);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    Label28 = heading(named<ClickLabel>("Label28", QStringLiteral("时间字体前景")), 0, 76);
    Label28->setToolTip(QStringLiteral("双击全部设置为标准颜色\n如果时间字体选择了渐变或纹理效果则无效"));
    heading(named<ClickLabel>("lbl2", QStringLiteral("背景1")), 78, 38);
    lbl15 = heading(named<ClickLabel>("lbl15", QStringLiteral("背景2")), 118, 38);
    lbl15->setToolTip(QStringLiteral("双击设置为纯色"));
    heading(named<ClickLabel>("lbl11", QStringLiteral("背景\n闪烁")), 156, 32);
    heading(named<ClickLabel>("lbl12", QStringLiteral("显示\n图片")), 188, 32);
    lbl6 = heading(named<ClickLabel>("lbl6", QStringLiteral("背景图片")), 222, 150);
    lbl6->setToolTip(QStringLiteral("双击清除所有"));
    lbl10 = heading(named<ClickLabel>("lbl10", QStringLiteral("声音文件")), 376, 76);
    lbl10->setToolTip(QStringLiteral("双击清除所有"));

    RzMenuButton1 = place(named<QPushButton>("RzMenuButton1", QStringLiteral("播放")), page, 456, 2, 60, 24);
    RzMenuButton1->setAutoDefault(false);
    PopupMenu = named<QMenu>("PopupMenu", RzMenuButton1);
    RzMenuButton1->setMenu(PopupMenu);

    auto panel = [this, page](const char* name, int x, int row, int tag) {
        auto* p = place(named<ColorPanel>(name), page, x, rowY(row) + 2, 32, 18);
        p->setTag(tag);
        connect(p, &ColorPanel::doubleClicked, this, &Tfrm_Config::color_st1DblClick);
        return p;
    };
    auto check = [page](const char* name, int x, int row) {
        return place(named<QCheckBox>(name), page, x, rowY(row), 18, kRowHeight);
    };
    auto file = [this, page](const char* name, int x, int w, int row, const QString& filter, const QString& title) {
        auto* edit = place(named<FilenameEdit>(name), page, x, rowY(row), w, kRowHeight);
        edit->setFilter(filter);
        edit->setDialogTitle(title);
        connect(edit, &FilenameEdit::beforeDialog, this, &Tfrm_Config::FilenameEdt_bmp_stBeforeDialog);
        connect(edit, &FilenameEdit::afterDialog, this, &Tfrm_Config::filename_GIFAfterDialog);
        return edit;
    };
    auto item = [this](const char* name, const QString& text, int tag) {
        auto* action = named<QAction>(name, text, PopupMenu);
        PopupMenu->addAction(action);
        connect(action, &QAction::triggered, this, [this, tag] { N_StartClick(tag); });
        return action;
    };

    struct Row {
        const char* time;
        const char* back1;
        const char* back2;
        const char* flash;
        const char* picture;
        const char* pictureFile;
        const char* sound;
        const char* item;
        const char* itemText;
        int slot;
    };
    const Row rows[7] = {
        {"C_time_st", "color_st1", "color_st2", nullptr, "CB_bmp_st", "FilenameEdt_bmp_st", "sound_st", "N_Start",
         "开始声音文件", 0},
        {"c_time_a1", "color_a11", "color_A12", "CB_Flash_A1", "CB_bmp_a1", "FilenameEdt_bmp_a1", "sound_a1", "mni_a1",
         "报警1声音文件", 1},
        {"c_time_a2", "color_a21", "color_A22", "CB_Flash_A2", "CB_bmp_a2", "FilenameEdt_bmp_a2", "sound_a2", "mni_a2",
         "报警2声音文件", 2},
        {"c_time_a3", "color_a31", "color_A32", "CB_Flash_A3", "CB_bmp_a3", "FilenameEdt_bmp_a3", "sound_a3", "mni_a3",
         "报警3声音文件", 3},
        {"c_time_a4", "color_a41", "color_a42", "CB_Flash_A4", "CB_bmp_a4", "FilenameEdt_bmp_a4", "sound_a4", "mni_a4",
         "报警4声音文件", 4},
        {"c_time_djs", "color_djs1", "color_djs2", nullptr, "CB_bmp_djs", "FilenameEdt_bmp_djs", "sound_djs", "N_djs",
         "倒计时声音文件", 6},
        {"c_time_over", "color_over1", "color_over2", "CB_Flash_Over", "CB_bmp_over", "FilenameEdt_bmp_over",
         "sound_over", "N_timeout", "超时声音文件", 7},
    };
    ColorPanel** times[7] = {&C_time_st, &c_time_a1, &c_time_a2, &c_time_a3, &c_time_a4, &c_time_djs, &c_time_over};
    ColorPanel** backs1[7] = {&color_st1, &color_a11, &color_a21, &color_a31, &color_a41, &color_djs1, &color_over1};
    ColorPanel** backs2[7] = {&color_st2, &color_A12, &color_A22, &color_A32, &color_a42, &color_djs2, &color_over2};
    QCheckBox** flashes[7] = {nullptr, &CB_Flash_A1, &CB_Flash_A2, &CB_Flash_A3, &CB_Flash_A4, nullptr, &CB_Flash_Over};
    QCheckBox** pictures[7] = {&CB_bmp_st, &CB_bmp_a1, &CB_bmp_a2, &CB_bmp_a3, &CB_bmp_a4, &CB_bmp_djs, &CB_bmp_over};
    FilenameEdit** pictureFiles[7] = {&FilenameEdt_bmp_st,  &FilenameEdt_bmp_a1, &FilenameEdt_bmp_a2,
                                      &FilenameEdt_bmp_a3,  &FilenameEdt_bmp_a4, &FilenameEdt_bmp_djs,
                                      &FilenameEdt_bmp_over};
    FilenameEdit** sounds[7] = {&sound_st, &sound_a1, &sound_a2, &sound_a3, &sound_a4, &sound_djs, &sound_over};
    QAction** items[7] = {&N_Start, &mni_a1, &mni_a2, &mni_a3, &mni_a4, &N_djs, &N_timeout};

    for (int i = 0; i < 7; ++i) {
        const Row& r = rows[i];
        *times[i] = panel(r.time, 22, i, 3);
        *backs1[i] = panel(r.back1, 80, i, 11 + r.slot);
        *backs2[i] = panel(r.back2, 120, i, 21 + r.slot);
        if (flashes[i])
            *flashes[i] = check(r.flash, 164, i);
        *pictures[i] = check(r.picture, 196, i);
        *pictureFiles[i] = file(r.pictureFile, 222, 150, i, kPictureFilter, QStringLiteral("请选择背景文件"));
        // The start and alarm sounds were always asked for as WAV files.
        const QString soundTitle =
            r.slot <= 4 ? QStringLiteral("请选择要播放的文件(WAV)") : QStringLiteral("请选择要播放的文件");
        *sounds[i] = file(r.sound, 376, 140, i, kSoundFilter, soundTitle);
        (*sounds[i])->setStartFolder(SoundsFolder(GetAppDir())); // where the program's own sounds lie
        *items[i] = item(r.item, QString::fromUtf8(r.itemText), r.slot + 1);
    }

    connect(Label28, &ClickLabel::doubleClicked, this, &Tfrm_Config::Label28DblClick);
    connect(lbl15, &ClickLabel::doubleClicked, this, &Tfrm_Config::lbl15DblClick);
    connect(lbl6, &ClickLabel::doubleClicked, this, &Tfrm_Config::lbl6DblClick);
    connect(lbl10, &ClickLabel::doubleClicked, this, &Tfrm_Config::lbl10DblClick);
}

std::array<PhaseRowControls, 7> Tfrm_Config::phaseRows() const {
    return {{
        {"0", C_time_st, color_st1, color_st2, nullptr, CB_bmp_st, FilenameEdt_bmp_st, sound_st},
        {"1", c_time_a1, color_a11, color_A12, CB_Flash_A1, CB_bmp_a1, FilenameEdt_bmp_a1, sound_a1},
        {"2", c_time_a2, color_a21, color_A22, CB_Flash_A2, CB_bmp_a2, FilenameEdt_bmp_a2, sound_a2},
        {"3", c_time_a3, color_a31, color_A32, CB_Flash_A3, CB_bmp_a3, FilenameEdt_bmp_a3, sound_a3},
        {"4", c_time_a4, color_a41, color_a42, CB_Flash_A4, CB_bmp_a4, FilenameEdt_bmp_a4, sound_a4},
        {"6", c_time_djs, color_djs1, color_djs2, nullptr, CB_bmp_djs, FilenameEdt_bmp_djs, sound_djs},
        {"7", c_time_over, color_over1, color_over2, CB_Flash_Over, CB_bmp_over, FilenameEdt_bmp_over, sound_over},
    }};
}

FilenameEdit* Tfrm_Config::soundEditOfSlot(int slot) const {
    switch (slot) {
    case 1:
        return sound_st;
    case 2:
        return sound_a1;
    case 3:
        return sound_a2;
    case 4:
        return sound_a3;
    case 5:
        return sound_a4;
    case 7:
        return sound_djs;
    case 8:
        return sound_over;
    default:
        return nullptr;
    }
}
