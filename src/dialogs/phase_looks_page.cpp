#include "phase_looks_page.h"

#include "aa_label.h"
#include "build_helpers.h"
#include "click_label.h"
#include "color_panel.h"
#include "config_host.h"
#include "dialog_hooks.h"
#include "filename_edit.h"
#include "platform_color.h"
#include "settings.h"
#include "sounds_folder.h"
#include "test_sound.h"
#include "text_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace phase_rows;

namespace {

const QString kPictureFilter = QStringLiteral("Image "
                                              "Files(*.bmp;*.jpg;*.jpeg;*.gif;*.emf;*.ico;*.pcx;*.ani;*.wmf)|*.bmp;*."
                                              "jpg;*.jpeg;*.gif;*.emf;*.ico;*.pcx;*.ani;*.wmf");
// The sound files' patterns, after the filter's caption.
const QString kSoundPatterns =
    QStringLiteral("|*.wav;*.WAV;*.ogg;*.OGG;*.mp3;*.MP3;*.flac;*.FLAC;*.mid;*.MID;*.midi;*.MIDI");

// A panel's tag says what it colours: the read-out, or the start (11 + slot) or stop (21 + slot) of a background.
constexpr int kTimeColorTag = 3;
constexpr int kBackStartTag = 11;
constexpr int kBackStopTag = 21;

// The play menu's items, by row.
const char* const kPlayItems[kCount] = {
    QT_TRANSLATE_NOOP("PhaseLooksPage", "开始声音文件"),  QT_TRANSLATE_NOOP("PhaseLooksPage", "报警1声音文件"),
    QT_TRANSLATE_NOOP("PhaseLooksPage", "报警2声音文件"), QT_TRANSLATE_NOOP("PhaseLooksPage", "报警3声音文件"),
    QT_TRANSLATE_NOOP("PhaseLooksPage", "报警4声音文件"), QT_TRANSLATE_NOOP("PhaseLooksPage", "倒计时声音文件"),
    QT_TRANSLATE_NOOP("PhaseLooksPage", "超时声音文件")};

QString childName(int row, const char* part) {
    return nameStem(row) + QLatin1String(part);
}

bool hasFlash(int row) {
    return row != kStart && row != kFinalSeconds;
}

} // namespace

PhaseLooksPage::PhaseLooksPage(ConfigHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
    setObjectName(QStringLiteral("phaseLooksPage"));
    buildHeadings();
    for (int row = 0; row < kCount; ++row)
        buildRow(row);
    for (int row = 0; row < kCount; ++row)
        nameRow(row);
    connect(m_timeColorHeading, &ClickLabel::doubleClicked, this, &PhaseLooksPage::fillTimeColors);
    connect(m_back2Heading, &ClickLabel::doubleClicked, this, &PhaseLooksPage::makeBackgroundsPlain);
    connect(m_picturesHeading, &ClickLabel::doubleClicked, this, &PhaseLooksPage::clearPictures);
    connect(m_soundsHeading, &ClickLabel::doubleClicked, this, &PhaseLooksPage::clearSounds);
}

void PhaseLooksPage::buildHeadings() {
    auto heading = [this](const char* name, const QString& text, int x, int w) {
        auto* label = place(named<ClickLabel>(name, text), this, x, 0, w, 28);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    m_timeColorHeading = heading("timeColorHeading", tr("时间字体前景"), 0, 76);
    m_timeColorHeading->setToolTip(tr("双击全部设置为标准颜色\n如果时间字体选择了渐变或纹理效果则无效"));
    heading("back1Heading", tr("背景1"), 78, 38);
    m_back2Heading = heading("back2Heading", tr("背景2"), 118, 38);
    m_back2Heading->setToolTip(tr("双击设置为纯色"));
    heading("flashHeading", tr("背景\n闪烁"), 156, 32);
    heading("showsPictureHeading", tr("显示\n图片"), 188, 32);
    m_picturesHeading = heading("picturesHeading", tr("背景图片"), 222, 150);
    m_picturesHeading->setToolTip(tr("双击清除所有"));
    m_soundsHeading = heading("soundsHeading", tr("声音文件"), 376, 76);
    m_soundsHeading->setToolTip(tr("双击清除所有"));

    m_playButton = place(named<QPushButton>("playButton", tr("播放")), this, 456, 2, 60, 24);
    m_playButton->setAutoDefault(false);
    m_playMenu = named<QMenu>("playMenu", m_playButton);
    m_playButton->setMenu(m_playMenu);
}

void PhaseLooksPage::buildRow(int row) {
    const auto i = size_t(row);
    const int slot = kSlots[i];
    auto panel = [this, row](const char* part, int x, int tag) {
        auto* p = place(named<ColorPanel>(childName(row, part)), this, x, rowTop(row) + 2, 32, 18);
        p->setTag(tag);
        connect(p, &ColorPanel::doubleClicked, this, &PhaseLooksPage::pickPanelColor);
        return p;
    };
    auto check = [this, row](const char* part, int x) {
        return place(named<QCheckBox>(childName(row, part)), this, x, rowTop(row), 18, kHeight);
    };
    auto file = [this, row](const char* part, int x, int w, const QString& filter, const QString& title) {
        auto* edit = place(named<FilenameEdit>(childName(row, part)), this, x, rowTop(row), w, kHeight);
        edit->setFilter(filter);
        edit->setDialogTitle(title);
        connect(edit, &FilenameEdit::beforeDialog, this, &PhaseLooksPage::pickerOpening);
        connect(edit, &FilenameEdit::afterDialog, this, &PhaseLooksPage::pickerClosed);
        return edit;
    };

    m_timeColors[i] = panel("TimeColor", 22, kTimeColorTag);
    m_backs1[i] = panel("Background1", 80, kBackStartTag + slot);
    m_backs2[i] = panel("Background2", 120, kBackStopTag + slot);
    if (hasFlash(row))
        m_flashes[i] = check("Flash", 164);
    m_pictures[i] = check("ShowsPicture", 196);
    m_pictureFiles[i] = file("Picture", 222, 150, kPictureFilter, tr("请选择背景文件"));
    // The start and alarm sounds were always asked for as WAV files.
    const QString soundTitle = slot <= 4 ? tr("请选择要播放的文件(WAV)") : tr("请选择要播放的文件");
    m_sounds[i] = file("Sound", 376, 140, tr("声音文件") + kSoundPatterns, soundTitle);
    m_sounds[i]->setStartFolder(SoundsFolder(GetAppDir())); // where the program's own sounds lie

    auto* item = named<QAction>(childName(row, "Play"), tr(kPlayItems[i]), m_playMenu);
    m_playMenu->addAction(item);
    connect(item, &QAction::triggered, this, [this, slot] { playSoundOfSlot(slot); });
}

// Each control takes its row and column headings, so that no two sound alike.
void PhaseLooksPage::nameRow(int row) {
    const auto i = size_t(row);
    const QString rowName = caption(row) + QLatin1Char(' ');
    auto nameFile = [](FilenameEdit* edit, const QString& text) {
        edit->setAccessibleName(text);
        edit->lineEdit()->setAccessibleName(text);
        edit->browseButton()->setAccessibleName(text + tr(" 浏览"));
    };
    m_timeColors[i]->setAccessibleName(rowName + tr("时间字体前景"));
    m_backs1[i]->setAccessibleName(rowName + tr("背景1"));
    m_backs2[i]->setAccessibleName(rowName + tr("背景2"));
    if (m_flashes[i])
        m_flashes[i]->setAccessibleName(rowName + tr("背景闪烁"));
    m_pictures[i]->setAccessibleName(rowName + tr("显示图片"));
    nameFile(m_pictureFiles[i], rowName + tr("背景图片"));
    nameFile(m_sounds[i], rowName + tr("声音文件"));
}

std::array<PhaseRowControls, kCount> PhaseLooksPage::rows() const {
    std::array<PhaseRowControls, kCount> list{};
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = {kSlots[i],    m_timeColors[i], m_backs1[i],       m_backs2[i],
                   m_flashes[i], m_pictures[i],   m_pictureFiles[i], m_sounds[i]};
    return list;
}

void PhaseLooksPage::load(const Settings& settings) {
    for (const PhaseRowControls& row : rows()) {
        const PhaseLook& look = settings.look(row.slot);
        if (row.flash)
            row.flash->setChecked(look.flash);
        row.back1->setColor(look.backStart);
        row.back2->setColor(look.backStop);
        row.picture->setChecked(look.showsPicture);
        row.pictureFile->setFileName(look.picture);
        row.sound->setFileName(look.sound);
        row.timeColor->setColor(look.timeColor);
    }
}

void PhaseLooksPage::save(GeneralSettings& general) const {
    for (const PhaseRowControls& row : rows()) {
        PhaseLook& look = general.looks[size_t(row.slot)];
        look.backStart = row.back1->color();
        look.backStop = row.back2->color();
        look.picture = row.pictureFile->fileName();
        look.showsPicture = row.picture->isChecked();
        look.flash = row.flash && row.flash->isChecked();
        look.timeColor = row.timeColor->color();
        look.sound = row.sound->fileName();
    }
}

FilenameEdit* PhaseLooksPage::soundEditOfSlot(int slot) const {
    const int row = rowOfSlot(slot);
    return row >= 0 ? m_sounds[size_t(row)] : nullptr;
}

void PhaseLooksPage::playSoundOfSlot(int slot) {
    const FilenameEdit* edit = soundEditOfSlot(slot);
    const QString fileName = edit ? edit->fileName() : QString();
    const QString caption = QString::fromUtf8(test_sound_text::caption);
    // The boxes have no owner window, as the sound test always had.
    switch (TestSound(m_host.soundPlayer(), fileName)) {
    case TestSoundResult::Played:
        break;
    case TestSoundResult::FileMissing:
        ShowMessageBox(nullptr, caption, QString::fromUtf8(test_sound_text::fileMissing), MessageIcon::Warning);
        break;
    case TestSoundResult::PlayError:
        ShowMessageBox(nullptr, caption, QString::fromUtf8(test_sound_text::playError), MessageIcon::Warning);
        break;
    }
}

void PhaseLooksPage::pickPanelColor(ColorPanel* panel) {
    // The settings dialog stays visible while the colour dialog is open.
    const std::optional<QColor> chosen = pickColor(window(), colorFromValue(panel->color()));
    if (!chosen)
        return;
    const qint32 value = valueFromColor(*chosen);
    panel->setColor(value);
    // The background preview shows both ends of the row's gradient.
    const int tag = panel->tag();
    const int row = rowOfSlot(tag - (tag >= kBackStopTag ? kBackStopTag : kBackStartTag));
    if (tag == kTimeColorTag) {
        m_host.lbl().setFontColor(value);
    } else if (row >= 0 && tag < kBackStopTag) {
        m_host.previewGradientStartColor(value);
        m_host.previewGradientStopColor(m_backs2[size_t(row)]->color());
    } else if (row >= 0) {
        m_host.previewGradientStopColor(value);
        m_host.previewGradientStartColor(m_backs1[size_t(row)]->color());
    }
}

void PhaseLooksPage::fillTimeColors() {
    for (int row = kFirstAlarm; row < kCount; ++row)
        m_timeColors[size_t(row)]->setColor(m_timeColors[kStart]->color());
}

void PhaseLooksPage::makeBackgroundsPlain() {
    for (size_t i = 0; i < m_backs1.size(); ++i)
        m_backs2[i]->setColor(m_backs1[i]->color());
}

void PhaseLooksPage::clearPictures() {
    for (FilenameEdit* edit : m_pictureFiles)
        edit->setFileName(QString());
}

void PhaseLooksPage::clearSounds() {
    for (FilenameEdit* edit : m_sounds)
        edit->setFileName(QString());
}
