#include "output_controls.h"

#include "build_helpers.h"
#include "screen_choice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The screens as the system lists them, the primary one marked.
QList<ScreenInfo> connectedScreens() {
    QList<ScreenInfo> list;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens())
        list.append({screen->name(), screen->geometry(), screen == primary});
    return list;
}

} // namespace

OutputGroup::OutputGroup(QWidget* parent) : QGroupBox(tr("输出"), parent) {
    setObjectName(QStringLiteral("outputGroup"));
    auto* rows = new QVBoxLayout(this);
    auto* layout = new QHBoxLayout;
    rows->addLayout(layout);
    m_screen = named<QComboBox>("screen");
    m_screen->setToolTip(tr("计时显示在哪个显示器上；该显示器断开时显示在主屏幕上，接回后自动回到该显示器"));
    m_fillsWidth = named<QCheckBox>("fillsWidth", tr("时间充满"));
    m_fillsWidth->setToolTip(tr("自动选择时间的字号，使其占窗口宽度的给定比例，且不与标题、提示和阶段名重叠"));
    m_fillPercent = named<QSpinBox>("fillPercent");
    m_fillPercent->setRange(10, 100);
    m_fillPercent->setSuffix(QStringLiteral("%"));
    m_fillPercent->setAccessibleName(tr("时间占窗口宽度"));
    m_overtimeSign = named<QLineEdit>("overtimeSign");
    m_overtimeSign->setMaxLength(4);
    m_overtimeSign->setFixedWidth(40);
    m_overtimeSign->setToolTip(tr("超时时显示在时间前面的符号，如 + 或 -；留空则不显示"));
    m_overtimeSign->setAccessibleName(tr("超时标记"));
    layout->addWidget(caption(tr("显示器"), this));
    layout->addWidget(m_screen, 1);
    layout->addWidget(m_fillsWidth);
    layout->addWidget(m_fillPercent);
    layout->addWidget(caption(tr("超时标记"), this));
    layout->addWidget(m_overtimeSign);
    m_scheduleOnStage = named<QCheckBox>("scheduleOnStage", tr("在舞台上显示进度（提前/落后）"));
    m_scheduleOnStage->setToolTip(tr("载入议程后，在计时窗口底部用一行小字显示提前或落后多少，以及计划和预计的结束时间"));
    rows->addWidget(m_scheduleOnStage);
    connect(m_fillsWidth, &QCheckBox::toggled, m_fillPercent, &QWidget::setEnabled);
}

void OutputGroup::load(const OutputSettings& s) {
    m_screen->clear();
    m_screen->addItem(tr("主屏幕"), QString());
    for (const ScreenInfo& screen : connectedScreens())
        m_screen->addItem(ScreenListText(screen), screen.name);
    int index = m_screen->findData(s.screen);
    if (index < 0) {
        m_screen->addItem(tr("%1（未连接）").arg(s.screen), s.screen);
        index = m_screen->count() - 1;
    }
    m_screen->setCurrentIndex(index);
    m_fillsWidth->setChecked(s.autoFit);
    m_fillPercent->setValue(s.fitPercent);
    m_fillPercent->setEnabled(s.autoFit);
    m_overtimeSign->setText(s.overSign);
    m_scheduleOnStage->setChecked(s.showSchedule);
}

OutputSettings OutputGroup::settings() const {
    OutputSettings s;
    s.screen = m_screen->currentData().toString();
    s.autoFit = m_fillsWidth->isChecked();
    s.fitPercent = m_fillPercent->value();
    s.overSign = m_overtimeSign->text();
    s.showSchedule = m_scheduleOnStage->isChecked();
    return s;
}
