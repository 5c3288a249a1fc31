// The right-click menu, the button bar and the stage shortcuts, made of the
// window's commands, and the wiring of the drawn elements.
#include "aa_label.h"
#include "background_widget.h"
#include "flat_button.h"
#include "gif_animator.h"
#include "guarded.h"
#include "timer_engine.h"
#include "timer_window.h"
#include "window_commands.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>

namespace {

// A button of the bar: triggers its command, and shows the command's caption and enabled state.
void bindButton(FlatButton* button, QAction* action) {
    QObject::connect(button, &FlatButton::clicked, action, &QAction::trigger);
    auto follow = [button, action] {
        button->setEnabled(action->isEnabled());
        button->setText(action->text());
    };
    QObject::connect(action, &QAction::changed, button, follow);
    follow();
}

} // namespace

void TimerWindow::createMenu() {
    WindowCommands& c = *m_commands;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu"));
    m_menu->setToolTipsVisible(true);

    auto item = [this](QAction* action) {
        m_menu->addAction(action);
        addAction(action); // shortcuts work while the menu is closed
    };
    for (QAction* a : {c.start(), c.stop(), c.pause(), c.addMinute(), c.subtractMinute()})
        item(a);
    m_menu->addSeparator();
    for (QAction* a : {c.adjustMode(), c.smartAdjust(), c.buttonBar(), c.mute()})
        item(a);
    m_menu->addSeparator();
    m_stageMenu = m_menu->addMenu(c.stageChoice()->text());
    m_stageMenu->setObjectName(QStringLiteral("N_group"));
    connect(c.stageChoice(), &QAction::changed, m_stageMenu, [this, choice = c.stageChoice()] {
        m_stageMenu->setEnabled(choice->isEnabled());
        m_stageMenu->setTitle(choice->text()); // a caption in the new language too
    });
    for (int g = 1; g <= 8; ++g) {
        QAction* stage = c.stage(g);
        m_stageMenu->addAction(stage);
        // The caption shows "Ctrl+g" itself; the key lives in a shortcut of the window.
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + g)), this);
        connect(shortcut, &QShortcut::activated, stage, &QAction::trigger);
        connect(stage, &QAction::changed, shortcut, [shortcut, stage] { shortcut->setEnabled(stage->isEnabled()); });
        m_stageShortcuts[g - 1] = shortcut;
    }
    item(c.record());
    item(c.configure());
    m_menu->addSeparator();
    for (QAction* a : {c.minimize(), c.about(), c.help(), c.quit()})
        item(a);
}

void TimerWindow::wireControls() {
    WindowCommands& c = *m_commands;
    bindButton(m_startButton, c.start());
    bindButton(m_stopButton, c.stop());
    bindButton(m_pauseButton, c.pause());
    bindButton(m_settingsButton, c.configure());
    bindButton(m_quitButton, c.quit());
    // The about button shows the box in every state; its menu item only between runs.
    connect(m_aboutButton, &FlatButton::clicked, this, [this] { guarded(this, [&] { m_commands->showAbout(); }); });

    connect(m_background, &BackgroundWidget::doubleClicked, this,
            [this] { guarded(this, [&] { backgroundDoubleClicked(); }); });
    connect(m_readOut, &AALabel::doubleClicked, this, [this] { guarded(this, [&] { readOutDoubleClicked(); }); });
    connect(m_readOut, &AALabel::leftButtonPressed, this, [this] { guarded(this, [&] { readOutPressed(); }); });
    for (AALabel* title : {m_title1, m_title2})
        connect(title, &AALabel::doubleClicked, this, [this, title] { titleDoubleClicked(*title); });

    // Clicks select an element in adjust mode.
    connect(m_background, &BackgroundWidget::clicked, this, [this] { selectForAdjust(0); });
    connect(m_picture, &GifAnimator::clicked, this, [this] { selectForAdjust(6); });
    for (AALabel* label : labels())
        connect(label, &AALabel::clicked, this, [this, label] { selectForAdjust(label->tag()); });
}

void TimerWindow::backgroundDoubleClicked() {
    // The hover help of the window is gone after its first double-click.
    m_windowHint.clear();
    m_background->setToolTip(QString());
    m_engine->backgroundDoubleClick();
}

void TimerWindow::readOutDoubleClicked() {
    if (adjusting()) {
        centerHorizontally(*m_readOut);
        return;
    }
    m_engine->readOutDoubleClick();
}
