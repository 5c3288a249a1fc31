// The pages 系统 and 显示 of the settings dialog.
#include "build_helpers.h"
#include "config_dialog.h"
#include "filename_edit.h"
#include "hotkey_edit.h"
#include "int_edit.h"
#include "output_controls.h"
#include "radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QCheckBox* checkBox(const char* name, const QString& text) {
    return named<QCheckBox>(name, text);
}

// The flat single-line edits take the page colour.
QLineEdit* flatEdit(const char* name) {
    auto* edit = named<QLineEdit>(name);
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: 1px solid #7f9db9; }"));
    return edit;
}

} // namespace

void Tfrm_Config::buildSystemPage() {
    TabSheet1 = named<QWidget>("TabSheet1");
    PageContro->addTab(TabSheet1, QStringLiteral("系统"));
    auto* grid = new QGridLayout(TabSheet1);
    grid->setContentsMargins(6, 6, 6, 6);

    RadioGroup_mode = new RadioGroup(QStringLiteral("计时模式"),
                                     {QStringLiteral("正计时"), QStringLiteral("倒计时"), QStringLiteral("时间")}, 3);
    RadioGroup_mode->setObjectName(QStringLiteral("RadioGroup_mode"));
    grid->addWidget(RadioGroup_mode, 0, 0);

    auto* hotkeys = new QGroupBox(QStringLiteral("系统热键设置"));
    auto* hotkeyForm = new QFormLayout(hotkeys);
    cb_hotkey = checkBox("cb_hotkey", QStringLiteral("启用热键"));
    HotKey_start = named<HotkeyEdit>("HotKey_start");
    HotKey_pause = named<HotkeyEdit>("HotKey_pause");
    HotKey_stop = named<HotkeyEdit>("HotKey_stop");
    hotkeyForm->addRow(cb_hotkey);
    hotkeyForm->addRow(QStringLiteral("开始"), HotKey_start);
    hotkeyForm->addRow(QStringLiteral("暂停/继续"), HotKey_pause);
    hotkeyForm->addRow(QStringLiteral("停止"), HotKey_stop);
    grid->addWidget(hotkeys, 1, 0);

    auto* other = new QGroupBox(QStringLiteral("其他设置"));
    auto* otherLayout = new QVBoxLayout(other);
    FlatCheckBox_maohao = checkBox("FlatCheckBox_maohao", QStringLiteral("分隔符闪动"));
    FlatCheckBox_AutoAdjust = checkBox("FlatCheckBox_AutoAdjust", QStringLiteral("自动校时"));
    FlatCheckBox_AutoAdjust->setToolTip(QStringLiteral(
        "　　选择自动校时时，不论机器配置高低，时间准确性均能够得到保障，但是在比较低档的机器上系统繁忙时"
        "可能会有延缓、走时不匀现象；\n"
        "　　不选择此选项时(推荐)，系统采用高精度原子钟，不会有延缓、走时不匀现象，但低档机器可能会有时"
        "差，15分钟左右可能会出现不超过5秒的时差。"));
    FlatCheckBox_AutoStop = checkBox("FlatCheckBox_AutoStop", QStringLiteral("超时自动停止"));
    cb_hint = checkBox("cb_hint", QStringLiteral("显示提示"));
    cb_hint->setToolTip(QStringLiteral("关闭Hint提示"));
    rzchckbx_centerTimer = checkBox("rzchckbx_centerTimer", QStringLiteral("时间自动居中"));
    for (QCheckBox* box :
         {FlatCheckBox_maohao, FlatCheckBox_AutoAdjust, FlatCheckBox_AutoStop, cb_hint, rzchckbx_centerTimer})
        otherLayout->addWidget(box);
    CBB_ShowType = named<QComboBox>("CBB_ShowType");
    CBB_ShowType->addItems({QStringLiteral("时:分:秒"), QStringLiteral("分:秒"), QStringLiteral("时:分"),
                            QStringLiteral("仅秒"), QStringLiteral("仅分")});
    auto* showTypeRow = new QHBoxLayout;
    showTypeRow->addWidget(caption(QStringLiteral("显示方式"), other));
    showTypeRow->addWidget(CBB_ShowType, 1);
    otherLayout->addLayout(showTypeRow);
    grid->addWidget(other, 0, 1, 2, 1);

    auto* mode = new QGroupBox(QStringLiteral("显示模式"));
    auto* modeLayout = new QGridLayout(mode);
    RB_Full = named<QRadioButton>("RB_Full", QStringLiteral("全屏"));
    RB_mini = named<QRadioButton>("RB_mini", QStringLiteral("仅时间"));
    RB_user = named<QRadioButton>("RB_user", QStringLiteral("自定义大小"));
    cb_CanMinimaze = checkBox("cb_CanMinimaze", QStringLiteral("非全屏时不能最小化"));
    cb_CanMinimaze->setToolTip(QStringLiteral("即使用\"显示桌面\"(Win+D)仍在最前面显示，可用于播放幻灯片等"));
    edt_width = named<IntEdit>("edt_width");
    edt_height = named<IntEdit>("edt_height");
    modeLayout->addWidget(RB_Full, 0, 0);
    modeLayout->addWidget(RB_mini, 0, 1);
    modeLayout->addWidget(RB_user, 0, 2);
    modeLayout->addWidget(cb_CanMinimaze, 1, 0, 1, 3);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(caption(QStringLiteral("宽"), mode));
    sizeRow->addWidget(edt_width);
    sizeRow->addWidget(caption(QStringLiteral("高"), mode));
    sizeRow->addWidget(edt_height);
    modeLayout->addLayout(sizeRow, 2, 0, 1, 3);
    grid->addWidget(mode, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
}

void Tfrm_Config::buildDisplayPage() {
    TabSheet3 = named<QWidget>("TabSheet3");
    PageContro->addTab(TabSheet3, QStringLiteral("显示"));
    auto* grid = new QGridLayout(TabSheet3);
    grid->setContentsMargins(6, 6, 6, 6);

    auto* background = new QGroupBox(QStringLiteral("背景设置"));
    auto* backgroundForm = new QFormLayout(background);
    edt_Transparent = named<QSpinBox>("edt_Transparent");
    edt_Transparent->setRange(20, 255);
    edt_Transparent->setSingleStep(1);
    cb_image_style = named<QComboBox>("cb_image_style");
    cb_image_style->addItems({QStringLiteral("(居中)Center"), QStringLiteral("(裁剪)Clip"),
                              QStringLiteral("(填充)Fill"), QStringLiteral("(拉伸)Stretch"),
                              QStringLiteral("(平铺)Tiled")});
    cb_color_style = named<QComboBox>("cb_color_style");
    cb_color_style->addItems({QStringLiteral("大正方形盒子(BigSquareBox)"), QStringLiteral("斜向下(DiagonalDown)"),
                              QStringLiteral("斜向上(DiagonalUp)"), QStringLiteral("水平盒子(HorizontalBox)"),
                              QStringLiteral("水平居中(HorizontalCenter)"), QStringLiteral("水平向下(HorizontalEnd)"),
                              QStringLiteral("正方形盒子(SquareBox)"), QStringLiteral("垂直盒子(VerticalBox)"),
                              QStringLiteral("垂直居中(VerticalCenter)"), QStringLiteral("垂直向下(VerticalEnd)")});
    filename_GIF = named<FilenameEdit>("filename_GIF");
    filename_GIF->setFilter(QStringLiteral("GIF Files(*.gif)|*.gif"));
    filename_GIF->setDialogTitle(QStringLiteral("请选择GIF文件"));
    Filename_Flash = named<FilenameEdit>("Filename_Flash");
    Filename_Flash->setFilter(QStringLiteral("Flash Files|*.swf"));
    Filename_Flash->setDialogTitle(QStringLiteral("请选择Flash文件"));
    backgroundForm->addRow(QStringLiteral("透明度"), edt_Transparent);
    backgroundForm->addRow(QStringLiteral("图片风格"), cb_image_style);
    backgroundForm->addRow(QStringLiteral("颜色风格"), cb_color_style);
    backgroundForm->addRow(QStringLiteral("GIF文件"), filename_GIF);
    backgroundForm->addRow(QStringLiteral("Flash文件"), Filename_Flash);
    grid->addWidget(background, 0, 0);

    auto* notes = new QGroupBox(QStringLiteral("提示文字"));
    auto* notesForm = new QFormLayout(notes);
    FlatEdit_AfterAutoStop = flatEdit("FlatEdit_AfterAutoStop");
    FlatEdit_Stop1 = flatEdit("FlatEdit_Stop1");
    FlatEdit_Stop2 = flatEdit("FlatEdit_Stop2");
    notesForm->addRow(QStringLiteral("自动停止后"), FlatEdit_AfterAutoStop);
    notesForm->addRow(QStringLiteral("停止后未超时"), FlatEdit_Stop1);
    notesForm->addRow(QStringLiteral("停止后超时"), FlatEdit_Stop2);
    grid->addWidget(notes, 1, 0);

    auto* titles = new QGroupBox(QStringLiteral("顶端标题"));
    auto* titlesLayout = new QGridLayout(titles);
    title1 = flatEdit("title1");
    title2 = flatEdit("title2");
    cb_Center_Title1 = checkBox("cb_Center_Title1", QStringLiteral("居中"));
    cb_Center_Title2 = checkBox("cb_Center_Title2", QStringLiteral("居中"));
    titlesLayout->addWidget(caption(QStringLiteral("1"), titles), 0, 0);
    titlesLayout->addWidget(title1, 0, 1);
    titlesLayout->addWidget(cb_Center_Title1, 0, 2);
    titlesLayout->addWidget(caption(QStringLiteral("2"), titles), 1, 0);
    titlesLayout->addWidget(title2, 1, 1);
    titlesLayout->addWidget(cb_Center_Title2, 1, 2);
    grid->addWidget(titles, 0, 1);

    auto* fonts = new QGroupBox(QStringLiteral("字体"));
    auto* fontsLayout = new QGridLayout(fonts);
    btn_font_1 = named<QPushButton>("btn_font_1", QStringLiteral("标题一"));
    btn_font_top2 = named<QPushButton>("btn_font_top2", QStringLiteral("标题二"));
    btn_font_timelabel = named<QPushButton>("btn_font_timelabel", QStringLiteral("时间"));
    FlatButton_textfont = named<QPushButton>("FlatButton_textfont", QStringLiteral("提示"));
    btn_font_group = named<QPushButton>("btn_font_group", QStringLiteral("阶段"));
    btn_font_1->setToolTip(QStringLiteral("设置顶端标题的字体"));
    btn_font_top2->setToolTip(QStringLiteral("设置顶端标题的字体"));
    btn_font_timelabel->setToolTip(QStringLiteral("除非选择了渐变或纹理效果，否则此设置中的字体前景无效"));
    int i = 0;
    for (QPushButton* b : {btn_font_1, btn_font_top2, btn_font_timelabel, FlatButton_textfont, btn_font_group}) {
        b->setAutoDefault(false);
        fontsLayout->addWidget(b, i / 3, i % 3);
        ++i;
    }
    grid->addWidget(fonts, 1, 1);
    BuildOutputControls(*this, grid, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);

    connect(cb_color_style, &QComboBox::currentIndexChanged, this, &Tfrm_Config::cb_color_styleChange);
    connect(cb_image_style, &QComboBox::currentIndexChanged, this, &Tfrm_Config::cb_image_styleChange);
    connect(btn_font_1, &QPushButton::clicked, this, &Tfrm_Config::btn_font_1Click);
    connect(btn_font_top2, &QPushButton::clicked, this, &Tfrm_Config::btn_font_top2Click);
    connect(btn_font_timelabel, &QPushButton::clicked, this, &Tfrm_Config::btn_font_timelabelClick);
    connect(FlatButton_textfont, &QPushButton::clicked, this, &Tfrm_Config::FlatButton_textfontClick);
    connect(btn_font_group, &QPushButton::clicked, this, &Tfrm_Config::btn_font_groupClick);
    for (FilenameEdit* edit : {filename_GIF, Filename_Flash}) {
        connect(edit, &FilenameEdit::beforeDialog, this, &Tfrm_Config::filename_GIFBeforeDialog);
        connect(edit, &FilenameEdit::afterDialog, this, &Tfrm_Config::filename_GIFAfterDialog);
    }
}
