// The right-click menu, the stage shortcuts and the wiring of the controls.
#include "aa_label.h"
#include "background_widget.h"
#include "flat_button.h"
#include "gif_animator.h"
#include "guarded.h"
#include "tfrmmain.h"
#include "timer_engine.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

void Tfrmmain::createMenu() {
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    PopupMenu->setToolTipsVisible(true);

    auto item = [this](QMenu* menu, const char* name, const QString& caption) {
        auto* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        addAction(action); // shortcuts work while the menu is closed
        return action;
    };
    N_start = item(PopupMenu, "N_start", QStringLiteral("开始"));
    N_stop = item(PopupMenu, "N_stop", QStringLiteral("停止"));
    N_stop->setEnabled(false);
    N_pause = item(PopupMenu, "N_pause", QStringLiteral("暂停"));
    N_pause->setEnabled(false);
    N_addMinute = item(PopupMenu, "N_addMinute", QStringLiteral("加一分钟"));
    N_addMinute->setEnabled(false);
    N_subMinute = item(PopupMenu, "N_subMinute", QStringLiteral("减一分钟"));
    N_subMinute->setEnabled(false);
    PopupMenu->addSeparator();
    N_adjust = item(PopupMenu, "N_adjust", QStringLiteral("调整"));
    N_adjust->setCheckable(true);
    N_adjust->setToolTip(QStringLiteral("允许调整位置与字体大小"));
    N_smart = item(PopupMenu, "N_smart", QStringLiteral("智能调整"));
    N_button = item(PopupMenu, "N_button", QStringLiteral("按钮"));
    N_button->setCheckable(true);
    N_button->setChecked(true);
    N_mute = item(PopupMenu, "N_mute", QStringLiteral("静音"));
    N_mute->setCheckable(true);
    N_mute->setChecked(true);
    N_mute->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    PopupMenu->addSeparator();
    N_group = PopupMenu->addMenu(QStringLiteral("阶段选择"));
    N_group->setObjectName(QStringLiteral("N_group"));
    static const char* const stageNames[8] = {"N11", "N21", "N31", "N41", "N51", "N61", "N71", "N81"};
    for (int g = 1; g <= 8; ++g) {
        QAction* stage = N_group->addAction(QStringLiteral("%1   Ctrl+%1").arg(g));
        stage->setObjectName(QString::fromLatin1(stageNames[g - 1]));
        stageItems[g - 1] = stage;
        // The caption shows "Ctrl+g" itself; the key lives in a shortcut of the window.
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + g)), this);
        stageShortcuts[g - 1] = shortcut;
    }
    N_set = item(PopupMenu, "N_set", QStringLiteral("设置"));
    N_set->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    PopupMenu->addSeparator();
    N_mini = item(PopupMenu, "N_mini", QStringLiteral("最小化"));
    N_about = item(PopupMenu, "N_about", QStringLiteral("关于"));
    N_Help = item(PopupMenu, "N_Help", QStringLiteral("帮助"));
    N_quit = item(PopupMenu, "N_quit", QStringLiteral("退出"));
}

void Tfrmmain::wireControls() {
    auto bind = [this](QAction* action, void (Tfrmmain::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { guarded(this, [&] { (this->*handler)(); }); });
    };
    bind(N_start, &Tfrmmain::Action_startExecute);
    bind(N_stop, &Tfrmmain::Action_stopExecute);
    bind(N_pause, &Tfrmmain::Action_pauseExecute);
    connect(N_addMinute, &QAction::triggered, this, [this] { guarded(this, [&] { adjustRun(60); }); });
    connect(N_subMinute, &QAction::triggered, this, [this] { guarded(this, [&] { adjustRun(-60); }); });
    bind(N_adjust, &Tfrmmain::N_adjustClick);
    bind(N_smart, &Tfrmmain::N_smartClick);
    bind(N_button, &Tfrmmain::N_buttonClick);
    bind(N_mute, &Tfrmmain::N_muteClick);
    bind(N_set, &Tfrmmain::Action_setExecute);
    bind(N_mini, &Tfrmmain::N_miniClick);
    bind(N_about, &Tfrmmain::Action_aboutExecute);
    bind(N_Help, &Tfrmmain::Action_helpExecute);
    bind(N_quit, &Tfrmmain::Action_QUitExecute);

    for (int g = 1; g <= 8; ++g) {
        auto choose = [this, g] { guarded(this, [&] { m_engine->selectStage(g); }); };
        connect(stageItems[g - 1], &QAction::triggered, this, choose);
        connect(stageShortcuts[g - 1], &QShortcut::activated, this, choose);
    }

    auto bindButton = [this](FlatButton* button, void (Tfrmmain::*handler)()) {
        connect(button, &FlatButton::clicked, this, [this, handler] { guarded(this, [&] { (this->*handler)(); }); });
    };
    bindButton(cmdstart, &Tfrmmain::Action_startExecute);
    bindButton(cmdstop, &Tfrmmain::Action_stopExecute);
    bindButton(cmdpause, &Tfrmmain::Action_pauseExecute);
    bindButton(cmdset, &Tfrmmain::Action_setExecute);
    bindButton(cmdabout, &Tfrmmain::Action_aboutExecute);
    bindButton(cmdquit, &Tfrmmain::Action_QUitExecute);

    connect(BG, &BackgroundWidget::doubleClicked, this, [this] { guarded(this, [&] { BGDblClick(); }); });
    connect(lbl, &AALabel::doubleClicked, this, [this] { guarded(this, [&] { lblDblClick(); }); });
    connect(lbl, &AALabel::leftButtonPressed, this, [this] { guarded(this, [&] { lblMouseDown(); }); });
    for (AALabel* title : {title1, Title2})
        connect(title, &AALabel::doubleClicked, this, [this, title] { title1DblClick(title); });

    // Clicks select an element in adjust mode.
    connect(BG, &BackgroundWidget::clicked, this, [this] { GIFAnimatorClick(0); });
    connect(GIFAnimator, &GifAnimator::clicked, this, [this] { GIFAnimatorClick(6); });
    for (AALabel* label : labels())
        connect(label, &AALabel::clicked, this, [this, label] { GIFAnimatorClick(label->tag()); });

    connect(Timer_hotkey, &QTimer::timeout, this, [this] { guarded(this, [&] { Timer_hotkeyTimer(); }); });
}

void Tfrmmain::Action_startExecute() {
    m_engine->start();
}

void Tfrmmain::Action_stopExecute() {
    m_engine->stop();
}

void Tfrmmain::Action_pauseExecute() {
    m_engine->pauseOrResume();
}

void Tfrmmain::adjustRun(int seconds) {
    m_engine->adjust(seconds);
}

void Tfrmmain::BGDblClick() {
    // The hover help of the window is gone after its first double-click.
    m_windowHint.clear();
    BG->setToolTip(QString());
    m_engine->backgroundDoubleClick();
}

void Tfrmmain::lblDblClick() {
    if (N_adjust->isChecked()) {
        CenterHorizontally(lbl);
        return;
    }
    m_engine->readOutDoubleClick();
}
