#include "output_controls.h"

#include "build_helpers.h"
#include "config_dialog.h"
#include "output_settings.h"
#include "screen_choice.h"
#include "settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>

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

void BuildOutputControls(Tfrm_Config& d, QGridLayout* grid, int row) {
    auto* output = new QGroupBox(QStringLiteral("输出"));
    auto* layout = new QHBoxLayout(output);
    d.cb_screen = named<QComboBox>("cb_screen");
    d.cb_screen->setToolTip(
        QStringLiteral("计时显示在哪个显示器上；该显示器断开时显示在主屏幕上，接回后自动回到该显示器"));
    d.cb_autoFit = named<QCheckBox>("cb_autoFit", QStringLiteral("时间充满"));
    d.cb_autoFit->setToolTip(
        QStringLiteral("自动选择时间的字号，使其占窗口宽度的给定比例，且不与标题、提示和阶段名重叠"));
    d.edt_fitPercent = named<QSpinBox>("edt_fitPercent");
    d.edt_fitPercent->setRange(10, 100);
    d.edt_fitPercent->setSuffix(QStringLiteral("%"));
    d.edt_fitPercent->setAccessibleName(QStringLiteral("时间占窗口宽度"));
    d.edt_overSign = named<QLineEdit>("edt_overSign");
    d.edt_overSign->setMaxLength(4);
    d.edt_overSign->setFixedWidth(40);
    d.edt_overSign->setToolTip(QStringLiteral("超时时显示在时间前面的符号，如 + 或 -；留空则不显示"));
    d.edt_overSign->setAccessibleName(QStringLiteral("超时标记"));
    layout->addWidget(caption(QStringLiteral("显示器"), output));
    layout->addWidget(d.cb_screen, 1);
    layout->addWidget(d.cb_autoFit);
    layout->addWidget(d.edt_fitPercent);
    layout->addWidget(caption(QStringLiteral("超时标记"), output));
    layout->addWidget(d.edt_overSign);
    grid->addWidget(output, row, 0, 1, 2);
    QObject::connect(d.cb_autoFit, &QCheckBox::toggled, d.edt_fitPercent, &QWidget::setEnabled);
}

void LoadOutputIntoDialog(Tfrm_Config& d) {
    const OutputSettings& s = d.settings().output();
    d.cb_screen->clear();
    d.cb_screen->addItem(QStringLiteral("主屏幕"), QString());
    for (const ScreenInfo& screen : connectedScreens())
        d.cb_screen->addItem(ScreenListText(screen), screen.name);
    int index = d.cb_screen->findData(s.screen);
    if (index < 0) {
        // A chosen screen that is away stays chosen.
        d.cb_screen->addItem(s.screen + QStringLiteral("（未连接）"), s.screen);
        index = d.cb_screen->count() - 1;
    }
    d.cb_screen->setCurrentIndex(index);
    d.cb_autoFit->setChecked(s.autoFit);
    d.edt_fitPercent->setValue(s.fitPercent);
    d.edt_fitPercent->setEnabled(s.autoFit);
    d.edt_overSign->setText(s.overSign);
}

OutputSettings OutputFromDialog(const Tfrm_Config& d) {
    OutputSettings s;
    s.screen = d.cb_screen->currentData().toString();
    s.autoFit = d.cb_autoFit->isChecked();
    s.fitPercent = d.edt_fitPercent->value();
    s.overSign = d.edt_overSign->text();
    return s;
}
