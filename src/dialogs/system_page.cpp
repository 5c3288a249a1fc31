#include "system_page.h"

#include "build_helpers.h"
#include "hotkey_edit.h"
#include "int_edit.h"
#include "radio_group.h"
#include "settings.h"
#include "settings_defaults.h"
#include "shortcut_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QCheckBox* checkBox(const char* name, const QString& text) {
    return named<QCheckBox>(name, text);
}

// The screen the window sizes itself by, as the window takes it.
QSize primaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

constexpr int kMostRecordDays = 36500;

} // namespace

SystemPage::SystemPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("systemPage"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);

    m_countMode = new RadioGroup(tr("计时模式"), {tr("正计时"), tr("倒计时"), tr("时间")}, 3);
    m_countMode->setObjectName(QStringLiteral("countMode"));
    grid->addWidget(m_countMode, 0, 0);

    auto* hotkeys = new QGroupBox(tr("系统热键设置"));
    auto* hotkeyForm = new QFormLayout(hotkeys);
    m_hotkeysEnabled = checkBox("hotkeysEnabled", tr("启用热键"));
    m_startHotkey = named<HotkeyEdit>("startHotkey");
    m_pauseHotkey = named<HotkeyEdit>("pauseHotkey");
    m_stopHotkey = named<HotkeyEdit>("stopHotkey");
    hotkeyForm->addRow(m_hotkeysEnabled);
    hotkeyForm->addRow(tr("开始"), m_startHotkey);
    hotkeyForm->addRow(tr("暂停/继续"), m_pauseHotkey);
    hotkeyForm->addRow(tr("停止"), m_stopHotkey);
    hotkeys->setMinimumHeight(hotkeys->sizeHint().height()); // squeezed, the key fields become unreadable
    grid->addWidget(hotkeys, 1, 0);

    auto* other = new QGroupBox(tr("其他设置"));
    auto* otherLayout = new QVBoxLayout(other);
    m_separatorBlinks = checkBox("separatorBlinks", tr("分隔符闪动"));
    m_autoAdjust = checkBox("autoAdjust", tr("自动校时"));
    m_autoAdjust->setToolTip(
        tr("　　选择自动校时时，不论机器配置高低，时间准确性均能够得到保障，但是在比较低档的机器上系统繁忙时"
           "可能会有延缓、走时不匀现象；\n"
           "　　不选择此选项时(推荐)，系统采用高精度原子钟，不会有延缓、走时不匀现象，但低档机器可能会有时"
           "差，15分钟左右可能会出现不超过5秒的时差。"));
    m_autoStop = checkBox("autoStop", tr("超时自动停止"));
    m_hints = checkBox("hints", tr("显示提示"));
    m_hints->setToolTip(tr("关闭Hint提示"));
    m_centerReadOut = checkBox("centerReadOut", tr("时间自动居中"));
    for (QCheckBox* box : {m_separatorBlinks, m_autoAdjust, m_autoStop, m_hints, m_centerReadOut})
        otherLayout->addWidget(box);
    m_readOutLayout = named<QComboBox>("readOutLayout");
    m_readOutLayout->addItems({tr("时:分:秒"), tr("分:秒"), tr("时:分"), tr("仅秒"), tr("仅分")});
    m_readOutLayout->setAccessibleName(tr("显示方式"));
    auto* showTypeRow = new QHBoxLayout;
    showTypeRow->addWidget(caption(tr("显示方式"), other));
    showTypeRow->addWidget(m_readOutLayout, 1);
    otherLayout->addLayout(showTypeRow);
    grid->addWidget(other, 0, 1, 2, 1);

    auto* mode = new QGroupBox(tr("显示模式"));
    auto* modeLayout = new QGridLayout(mode);
    m_fullScreen = named<QRadioButton>("fullScreen", tr("全屏"));
    m_timeOnly = named<QRadioButton>("timeOnly", tr("仅时间"));
    m_customSize = named<QRadioButton>("customSize", tr("自定义大小"));
    m_stayOnTop = checkBox("stayOnTop", tr("非全屏时不能最小化"));
    m_stayOnTop->setToolTip(tr("即使用\"显示桌面\"(Win+D)仍在最前面显示，可用于播放幻灯片等"));
    m_customWidth = named<IntEdit>("customWidth");
    m_customHeight = named<IntEdit>("customHeight");
    m_customWidth->setAccessibleName(tr("自定义大小 宽"));
    m_customHeight->setAccessibleName(tr("自定义大小 高"));
    modeLayout->addWidget(m_fullScreen, 0, 0);
    modeLayout->addWidget(m_timeOnly, 0, 1);
    modeLayout->addWidget(m_customSize, 0, 2);
    // The size sits beside the stay-on-top box, under the modes it belongs to, so that the page keeps room.
    modeLayout->addWidget(m_stayOnTop, 1, 0);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(caption(tr("宽"), mode));
    sizeRow->addWidget(m_customWidth);
    sizeRow->addWidget(caption(tr("高"), mode));
    sizeRow->addWidget(m_customHeight);
    modeLayout->addLayout(sizeRow, 1, 1, 1, 2);
    grid->addWidget(mode, 2, 0, 1, 2);
    buildProgramRow(grid, 3);
    grid->setRowStretch(4, 1);

    // toggled, not clicked: a programmatic check runs the handler as a click would.
    for (QRadioButton* button : {m_fullScreen, m_timeOnly, m_customSize})
        connect(button, &QRadioButton::toggled, this, &SystemPage::windowModeClicked);
    for (HotkeyEdit* edit : {m_startHotkey, m_pauseHotkey, m_stopHotkey})
        connect(edit, &HotkeyEdit::shortcutChanged, this, &SystemPage::hotkeysEdited);
}

void SystemPage::buildProgramRow(QGridLayout* grid, int row) {
    m_restoreRun = checkBox("restoreRun", tr("崩溃后恢复计时"));
    m_keepRecordDays = named<QSpinBox>("keepRecordDays");
    m_keepRecordDays->setRange(0, kMostRecordDays);
    m_keepRecordDays->setSuffix(tr(" 天"));
    m_keepRecordDays->setSpecialValueText(tr("全部保留"));
    m_keepRecordDays->setAccessibleName(tr("记录保留天数"));
    m_keepRecordDays->setToolTip(tr("0 为全部保留"));
    m_language = named<QComboBox>("language");
    m_language->addItem(tr("跟随系统"), QString());
    m_language->addItem(tr("中文"), QStringLiteral("zh_CN"));
    m_language->addItem(tr("English"), QStringLiteral("en"));
    m_language->setAccessibleName(tr("界面语言"));
    auto* daysCaption = caption(tr("记录保留天数"), this);
    daysCaption->setBuddy(m_keepRecordDays);
    auto* languageCaption = caption(tr("界面语言"), this);
    languageCaption->setBuddy(m_language);
    // One row under the groups, inset as far as their contents: the page has no height left for another group.
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(12, 0, 11, 0);
    layout->addWidget(m_restoreRun);
    layout->addStretch(1);
    layout->addWidget(daysCaption);
    layout->addWidget(m_keepRecordDays);
    layout->addStretch(1);
    layout->addWidget(languageCaption);
    layout->addWidget(m_language);
    grid->addLayout(layout, row, 0, 1, 2);
}

void SystemPage::windowModeClicked() {
    m_stayOnTop->setEnabled(!m_fullScreen->isChecked());
}

void SystemPage::showWindowMode(int mode) {
    QRadioButton* const buttons[3] = {m_fullScreen, m_timeOnly, m_customSize};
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

void SystemPage::load(const Settings& settings) {
    const RunSettings& run = settings.run();
    const WindowSettings& window = settings.window();
    m_countMode->setItemIndex(run.countMode);
    m_autoStop->setChecked(run.autoStop);
    showWindowMode(run.windowMode);
    m_stayOnTop->setChecked(window.stayOnTop);
    m_separatorBlinks->setChecked(run.separatorBlinks);
    m_hints->setChecked(window.hints);
    {
        const QSignalBlocker blocker(m_readOutLayout);
        m_readOutLayout->setCurrentIndex(run.readOutLayout < m_readOutLayout->count() ? run.readOutLayout : -1);
    }
    const QSize size = defaults::customWindowSize(primaryScreenSize());
    m_customWidth->setValue(window.customWidth.value_or(size.width()));
    m_customHeight->setValue(window.customHeight.value_or(size.height()));
    m_autoAdjust->setChecked(run.autoAdjust);
    m_centerReadOut->setChecked(window.centerReadOut);

    const HotkeySettings& hotkeys = settings.hotkeys();
    m_hotkeysEnabled->setChecked(hotkeys.enabled);
    m_startHotkey->setShortcut(ShortcutFromText(hotkeys.start));
    m_pauseHotkey->setShortcut(ShortcutFromText(hotkeys.pause));
    m_stopHotkey->setShortcut(ShortcutFromText(hotkeys.stop));

    const ProgramSettings& program = settings.program();
    m_restoreRun->setChecked(program.restoreRun);
    m_keepRecordDays->setValue(program.keepRecordDays);
    const int language = m_language->findData(program.language);
    m_language->setCurrentIndex(language < 0 ? 0 : language);
}

void SystemPage::save(GeneralSettings& g, ProgramSettings& program) const {
    g.run.countMode = m_countMode->itemIndex();
    g.run.autoStop = m_autoStop->isChecked();
    // A mode no button shows stays as the file has it.
    g.storeWindowMode = m_fullScreen->isChecked() || m_timeOnly->isChecked() || m_customSize->isChecked();
    g.run.windowMode = m_timeOnly->isChecked() ? 1 : m_customSize->isChecked() ? 2 : 0;
    g.window.stayOnTop = m_stayOnTop->isChecked();
    g.window.centerReadOut = m_centerReadOut->isChecked();
    g.run.separatorBlinks = m_separatorBlinks->isChecked();
    g.window.hints = m_hints->isChecked();
    g.run.autoAdjust = m_autoAdjust->isChecked();
    g.run.readOutLayout = m_readOutLayout->currentIndex();
    g.window.customWidth = m_customWidth->value();
    g.window.customHeight = m_customHeight->value();
    g.hotkeys.enabled = m_hotkeysEnabled->isChecked();
    g.hotkeys.start = ShortcutToText(m_startHotkey->shortcut());
    g.hotkeys.pause = ShortcutToText(m_pauseHotkey->shortcut());
    g.hotkeys.stop = ShortcutToText(m_stopHotkey->shortcut());

    program.restoreRun = m_restoreRun->isChecked();
    // A stored count beyond the box's range stays while the box shows it unchanged.
    if (m_keepRecordDays->value() != std::min(program.keepRecordDays, m_keepRecordDays->maximum()))
        program.keepRecordDays = m_keepRecordDays->value();
    program.language = m_language->currentData().toString();
}

void SystemPage::chooseSlideShow() {
    m_timeOnly->setChecked(true);
    m_stayOnTop->setChecked(true);
}
