#include "display_page.h"

#include "aa_label.h"
#include "build_helpers.h"
#include "config_host.h"
#include "dialog_hooks.h"
#include "filename_edit.h"
#include "label_font.h"
#include "output_controls.h"
#include "settings.h"
#include "text_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

namespace {

QLineEdit* flatEdit(const char* name) {
    auto* edit = named<QLineEdit>(name);
    makeFlat(edit);
    return edit;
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

} // namespace

DisplayPage::DisplayPage(ConfigHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
    setObjectName(QStringLiteral("displayPage"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    buildBackground(grid);
    buildNotes(grid);
    buildTitles(grid);
    buildFonts(grid);
    m_output = new OutputGroup;
    grid->addWidget(m_output, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);

    // File edits take their form label as their name, the browse button included.
    for (FilenameEdit* edit : {m_animationFile, m_flashFile}) {
        auto* form = qobject_cast<QFormLayout*>(edit->parentWidget()->layout());
        auto* label = form ? qobject_cast<QLabel*>(form->labelForField(edit)) : nullptr;
        if (label) {
            edit->setAccessibleName(label->text());
            edit->lineEdit()->setAccessibleName(label->text());
            edit->browseButton()->setAccessibleName(label->text() + tr(" 浏览"));
        }
    }
}

void DisplayPage::buildBackground(QGridLayout* grid) {
    auto* background = new QGroupBox(tr("背景设置"));
    auto* form = new QFormLayout(background);
    m_opacity = named<QSpinBox>("opacity");
    m_opacity->setRange(20, 255);
    m_opacity->setSingleStep(1);
    m_pictureStyle = named<QComboBox>("pictureStyle");
    m_pictureStyle->addItems(
        {tr("(居中)Center"), tr("(裁剪)Clip"), tr("(填充)Fill"), tr("(拉伸)Stretch"), tr("(平铺)Tiled")});
    m_gradientStyle = named<QComboBox>("gradientStyle");
    m_gradientStyle->addItems({tr("大正方形盒子(BigSquareBox)"), tr("斜向下(DiagonalDown)"), tr("斜向上(DiagonalUp)"),
                               tr("水平盒子(HorizontalBox)"), tr("水平居中(HorizontalCenter)"),
                               tr("水平向下(HorizontalEnd)"), tr("正方形盒子(SquareBox)"), tr("垂直盒子(VerticalBox)"),
                               tr("垂直居中(VerticalCenter)"), tr("垂直向下(VerticalEnd)")});
    m_animationFile = named<FilenameEdit>("animationFile");
    m_animationFile->setFilter(QStringLiteral("GIF Files(*.gif)|*.gif"));
    m_animationFile->setDialogTitle(tr("请选择GIF文件"));
    m_flashFile = named<FilenameEdit>("flashFile");
    m_flashFile->setFilter(QStringLiteral("Flash Files|*.swf"));
    m_flashFile->setDialogTitle(tr("请选择Flash文件"));
    form->addRow(tr("透明度"), m_opacity);
    form->addRow(tr("图片风格"), m_pictureStyle);
    form->addRow(tr("颜色风格"), m_gradientStyle);
    form->addRow(tr("GIF文件"), m_animationFile);
    form->addRow(tr("Flash文件"), m_flashFile);
    grid->addWidget(background, 0, 0);

    connect(m_gradientStyle, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_host.previewColorStyle(index);
    });
    connect(m_pictureStyle, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_host.previewImageStyle(index);
    });
    for (FilenameEdit* edit : {m_animationFile, m_flashFile}) {
        connect(edit, &FilenameEdit::beforeDialog, this, &DisplayPage::pickerOpening);
        connect(edit, &FilenameEdit::afterDialog, this, &DisplayPage::pickerClosed);
    }
}

void DisplayPage::buildNotes(QGridLayout* grid) {
    auto* notes = new QGroupBox(tr("提示文字"));
    auto* form = new QFormLayout(notes);
    m_autoStopNote = flatEdit("autoStopNote");
    m_usedNote = flatEdit("usedNote");
    m_overtimeNote = flatEdit("overtimeNote");
    form->addRow(tr("自动停止后"), m_autoStopNote);
    form->addRow(tr("停止后未超时"), m_usedNote);
    form->addRow(tr("停止后超时"), m_overtimeNote);
    grid->addWidget(notes, 1, 0);
}

void DisplayPage::buildTitles(QGridLayout* grid) {
    auto* titles = new QGroupBox(tr("顶端标题"));
    auto* layout = new QGridLayout(titles);
    m_title1 = flatEdit("title1");
    m_title2 = flatEdit("title2");
    m_centerTitle1 = named<QCheckBox>("centerTitle1", tr("居中"));
    m_centerTitle2 = named<QCheckBox>("centerTitle2", tr("居中"));
    m_title1->setAccessibleName(tr("顶端标题1"));
    m_title2->setAccessibleName(tr("顶端标题2"));
    m_centerTitle1->setAccessibleName(tr("顶端标题1 居中"));
    m_centerTitle2->setAccessibleName(tr("顶端标题2 居中"));
    layout->addWidget(caption(QStringLiteral("1"), titles), 0, 0);
    layout->addWidget(m_title1, 0, 1);
    layout->addWidget(m_centerTitle1, 0, 2);
    layout->addWidget(caption(QStringLiteral("2"), titles), 1, 0);
    layout->addWidget(m_title2, 1, 1);
    layout->addWidget(m_centerTitle2, 1, 2);
    grid->addWidget(titles, 0, 1);

    connect(m_title1, &QLineEdit::textChanged, this, [this] { showTitle(m_title1, m_centerTitle1, m_host.title1()); });
    connect(m_title2, &QLineEdit::textChanged, this, [this] { showTitle(m_title2, m_centerTitle2, m_host.Title2()); });
    connect(m_centerTitle1, &QCheckBox::toggled, this, [this] { centerTitle(m_centerTitle1, m_host.title1()); });
    connect(m_centerTitle2, &QCheckBox::toggled, this, [this] { centerTitle(m_centerTitle2, m_host.Title2()); });
}

void DisplayPage::buildFonts(QGridLayout* grid) {
    auto* fonts = new QGroupBox(tr("字体"));
    auto* layout = new QGridLayout(fonts);
    m_title1Font = named<QPushButton>("title1Font", tr("标题一"));
    m_title2Font = named<QPushButton>("title2Font", tr("标题二"));
    m_readOutFont = named<QPushButton>("readOutFont", tr("时间"));
    m_noteFont = named<QPushButton>("noteFont", tr("提示"));
    m_stageFont = named<QPushButton>("stageFont", tr("阶段"));
    m_title1Font->setToolTip(tr("设置顶端标题的字体"));
    m_title2Font->setToolTip(tr("设置顶端标题的字体"));
    m_readOutFont->setToolTip(tr("除非选择了渐变或纹理效果，否则此设置中的字体前景无效"));
    int i = 0;
    for (QPushButton* button : {m_title1Font, m_title2Font, m_readOutFont, m_noteFont, m_stageFont}) {
        button->setAutoDefault(false);
        layout->addWidget(button, i / 3, i % 3);
        ++i;
    }
    grid->addWidget(fonts, 1, 1);

    connect(m_title1Font, &QPushButton::clicked, this, [this] { pickFont(m_host.title1()); });
    connect(m_title2Font, &QPushButton::clicked, this, [this] { pickFont(m_host.Title2()); });
    connect(m_readOutFont, &QPushButton::clicked, this, [this] { pickFont(m_host.lbl()); });
    connect(m_noteFont, &QPushButton::clicked, this, &DisplayPage::pickNoteFont);
    connect(m_stageFont, &QPushButton::clicked, this, [this] { pickFont(m_host.lblGroup()); });
}

void DisplayPage::showTitle(QLineEdit* edit, QCheckBox* center, AALabel& label) {
    label.setCaption(edit->text());
    if (center->isChecked())
        m_host.CenterLabel(label);
}

void DisplayPage::centerTitle(QCheckBox* center, AALabel& label) {
    if (center->isChecked())
        m_host.CenterLabel(label);
}

void DisplayPage::pickFont(AALabel& label) {
    emit pickerOpening();
    const LabelFontChoice current{StoredFontOf(label), label.fontColor(), label.effect()};
    if (const std::optional<LabelFontChoice> chosen = pickLabelFont(window(), current)) {
        // A label sized for the window keeps that size behind the dialog; the choice is what gets stored.
        const bool sizedForWindow = StoredFontOf(label) != label.labelFont();
        const int shown = label.labelFont().pointSize();
        label.setEffect(chosen->effect);
        label.setLabelFont(chosen->font);
        if (sizedForWindow)
            ShowAtSize(label, shown, chosen->font.pointSize());
        label.setFontColor(chosen->fontColor);
    }
    emit pickerClosed();
}

void DisplayPage::pickNoteFont() {
    emit pickerOpening();
    // A sample on the note line while its font is chosen.
    m_host.lblnote().setCaption(tr("提示文字"));
    pickFont(m_host.lblnote());
}

void DisplayPage::load(const Settings& settings) {
    const WindowSettings& window = settings.window();
    m_opacity->setValue(window.opacity);
    setListIndex(m_gradientStyle, window.gradientStyle);
    setListIndex(m_pictureStyle, window.pictureStyle);
    m_animationFile->setFileName(window.animationFile);
    m_flashFile->setFileName(window.flashFile);
    const TitleSettings& titles = settings.titles();
    m_title1->setText(titles.first);
    m_title2->setText(titles.second);
    m_centerTitle1->setChecked(titles.centerFirst);
    m_centerTitle2->setChecked(titles.centerSecond);
    const RunSettings& run = settings.run();
    m_autoStopNote->setText(run.autoStopNote);
    m_usedNote->setText(run.usedNote);
    m_overtimeNote->setText(run.overtimeNote);
    m_output->load(settings.output());
}

void DisplayPage::save(GeneralSettings& g) const {
    const QFont readOutFont = StoredFontOf(m_host.lbl());
    g.readOutFontName = readOutFont.family();
    g.readOutFontSize = qRound(readOutFont.pointSizeF());
    g.readOutFontStyle = FontStyleToText(fontStyleOf(readOutFont));
    g.titles.first = trimBlanks(m_title1->text());
    g.titles.second = trimBlanks(m_title2->text());
    g.titles.centerFirst = m_centerTitle1->isChecked();
    g.titles.centerSecond = m_centerTitle2->isChecked();
    g.window.opacity = m_opacity->value();
    g.window.pictureStyle = m_pictureStyle->currentIndex();
    g.window.animationFile = m_animationFile->fileName();
    g.window.flashFile = m_flashFile->fileName();
    g.window.gradientStyle = m_gradientStyle->currentIndex();
    g.run.autoStopNote = m_autoStopNote->text();
    g.run.usedNote = m_usedNote->text();
    g.run.overtimeNote = m_overtimeNote->text();
    g.output = m_output->settings();
}

void DisplayPage::saveLabelStyles(Settings& settings) const {
    const QString appDir = m_host.appDir();
    SaveLabelFont(settings, m_host.title1(), LabelId::Title1, appDir);
    SaveLabelFont(settings, m_host.Title2(), LabelId::Title2, appDir);
    SaveLabelFont(settings, m_host.lbl(), LabelId::ReadOut, appDir);
    SaveLabelFont(settings, m_host.lblnote(), LabelId::Note, appDir);
    SaveLabelFont(settings, m_host.lblGroup(), LabelId::Stage, appDir);
}
