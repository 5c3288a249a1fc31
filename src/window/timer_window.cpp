#include "timer_window.h"

#include "aa_label.h"
#include "background_widget.h"
#include "balloon_hint.h"
#include "flat_button.h"
#include "gif_animator.h"
#include "guarded.h"
#include "message_box.h"
#include "paused_mark.h"
#include "phase_background.h"
#include "time_only_paused_mark.h"
#include "settings.h"
#include "stage_output.h"
#include "timer_engine.h"
#include "window_commands.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>

namespace {
constexpr QRgb kSkyBlue = 0xA6CAF0; // stored as 15780518 (0xF0CAA6, blue-green-red)
}

TimerWindow::TimerWindow(const TimerWindowParts& parts, QWidget* parent)
    : QWidget(parent), m_settingsDir(parts.settings.folder()), m_settings(&parts.settings), m_engine(&parts.engine),
      m_player(&parts.player) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Horavox"));
    setObjectName(QStringLiteral("frmmain"));
    resize(770, 610);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(kSkyBlue));
    setPalette(pal);
    setAutoFillBackground(true);
    QFont windowFont(QStringLiteral("宋体")); // not a text: a font family
    windowFont.setPixelSize(14);
    setFont(windowFont);
    setFocusPolicy(Qt::StrongFocus);

    createControls();
    m_commands = new WindowCommands(*this, parts);
    createMenu();
    retranslate();
    wireControls();
    showInitialState();
    qApp->installEventFilter(this); // the window sees every key first
}

TimerWindow::~TimerWindow() {
    // The phase look refers to the labels; let it go first.
    m_phaseBackground.reset();
}

void TimerWindow::createControls() {
    m_background = new BackgroundWidget(this);
    m_background->setObjectName(QStringLiteral("BG"));
    m_background->setGeometry(rect());

    m_picture = new GifAnimator(this);
    m_picture->setObjectName(QStringLiteral("GIFAnimator"));
    m_picture->setTag(6);

    auto makeLabel = [this](const char* name, int tag) {
        auto* label = new AALabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setTag(tag);
        return label;
    };
    m_title1 = makeLabel("title1", 1);
    m_title2 = makeLabel("Title2", 2);
    m_note = makeLabel("lblnote", 3);
    m_stageName = makeLabel("lblGroup", 4);
    m_readOut = makeLabel("lbl", 5);
    m_readOut->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pausedMark = new PausedMark(*this, *m_note);
    m_timeOnlyPausedMark = new TimeOnlyPausedMark(*this, *m_readOut);

    // Design-time effects: the read-out has shadow and texture on, the titles shadow.
    LabelEffect timeEffect = m_readOut->effect();
    timeEffect.shadow = true;
    timeEffect.texture = true;
    m_readOut->setEffect(timeEffect);
    for (AALabel* title : {m_title1, m_title2}) {
        LabelEffect e = title->effect();
        e.shadow = true;
        title->setEffect(e);
    }

    auto makeButton = [this](const char* name, const QString& caption, int left, int top, int height) {
        auto* button = new FlatButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(left, top, 70, height);
        return button;
    };
    // The captions are the commands' own (bound in createMenu); the about button's is its own (retranslate).
    m_startButton = makeButton("cmdstart", QString(), 46, 390, 27);
    m_stopButton = makeButton("cmdstop", QString(), 140, 391, 26);
    m_pauseButton = makeButton("cmdpause", QString(), 234, 391, 26);
    m_settingsButton = makeButton("cmdset", QString(), 328, 391, 26);
    m_aboutButton = makeButton("cmdabout", QString(), 422, 391, 26);
    m_quitButton = makeButton("cmdquit", QString(), 516, 391, 26);
    m_stopButton->setEnabled(false);
    m_pauseButton->setEnabled(false);

    m_balloon = new BalloonHint(this);
}

void TimerWindow::retranslate() {
    if (m_commands)
        m_commands->retranslate(); // the menu's and the buttons' captions follow their commands
    m_aboutButton->setText(tr("关于"));
    m_picture->setToolTip(tr("左键拖动位置\n“设置”->“显示”->“GIF文件”选择文件或置空"));
    const QString adjustHint = tr("右键菜单中选中“调整”后\n双击居中\n单击选中后：\nCtrl+←：左移\nCtrl+→：右移\n"
                                  "Ctrl+↑：上移\nCtrl+↓：下移\nCtrl+F11：减小字号\nCtrl+F12：增大字号");
    const QString adjustHintNoCentre = tr("右键菜单中选中“调整”后\n单击选中后：\nCtrl+←：左移\nCtrl+→：右移\n"
                                          "Ctrl+↑：上移\nCtrl+↓：下移\nCtrl+F11：减小字号\nCtrl+F12：增大字号");
    m_title1->setHintText(adjustHint);
    m_title2->setHintText(adjustHint);
    m_note->setHintText(adjustHintNoCentre);
    m_stageName->setHintText(adjustHintNoCentre);
    m_windowHint = tr("右键更多选项...\n双击空白处 开始/停止");
    if (adjusting()) {
        m_readOut->setHintText(adjustHint);
        m_note->setCaption(tr("提示文字"));
    } else {
        m_readOut->setHintText(m_showMode == ShowMode::TimeOnly ? tr("双击开始/停止") : tr("双击暂停/继续"));
    }
    if (m_output)
        m_output->retranslate();
    applyHints();
}

std::array<FlatButton*, 6> TimerWindow::buttons() const {
    return {m_startButton, m_stopButton, m_pauseButton, m_settingsButton, m_aboutButton, m_quitButton};
}

std::array<AALabel*, 5> TimerWindow::labels() const {
    return {m_title1, m_title2, m_readOut, m_note, m_stageName};
}

AALabel& TimerWindow::label(LabelId id) const {
    switch (id) {
    case LabelId::Title1:
        return *m_title1;
    case LabelId::Title2:
        return *m_title2;
    case LabelId::ReadOut:
        return *m_readOut;
    case LabelId::Note:
        return *m_note;
    case LabelId::Stage:
        break;
    }
    return *m_stageName;
}

bool TimerWindow::adjusting() const {
    return m_commands->adjustMode()->isChecked();
}

int TimerWindow::readOutBottomLimit() const {
    return m_commands->buttonBar()->isChecked() && !m_commands->audienceOnly() ? m_startButton->y() : height();
}

void TimerWindow::showHint(const QString& text, int msecs) {
    QWidget* console = m_commands->operatorHintAnchor(); // never in front of the audience
    m_balloon->showAt(console ? console : m_readOut, tr("提示"), text, msecs);
}

void TimerWindow::showInitialState() {
    m_phaseBackground =
        std::make_unique<PhaseBackground>(*m_settings, *m_background, *m_readOut, *m_balloon, m_settingsDir, [this] {
            for (FlatButton* b : buttons())
                b->update();
        });
    m_output = new StageOutput(*this, *m_engine, *m_settings);
    m_menu->insertMenu(m_commands->record(), m_output->screenMenu());
    wireEngine();

    applySettings();
    centerReadOut();
    QAction* mute = m_commands->mute();
    mute->setChecked(m_settings->window().muted);
    m_engine->setMuted(mute->isChecked());
    QAction* buttonBar = m_commands->buttonBar();
    buttonBar->setChecked(m_settings->window().showButtons);
    // The time-only window has no button bar, whatever the stored setting says.
    setButtonBarVisible(buttonBar->isChecked() && m_showMode != ShowMode::TimeOnly);
    m_commands->scheduleHotkeys();
    prepareStartSound();
}

void TimerWindow::prepareStartSound() {
    // The sound device opens in the background, so that the start sound of the
    // next run is heard at once; without one it stays closed and costs nothing.
    if (!m_commands->mute()->isChecked() && !m_settings->look(int(Phase::Start)).sound.isEmpty())
        m_player->prepare();
}

void TimerWindow::closeEvent(QCloseEvent* event) {
    // A close request that comes while the refusal is on screen is already answered.
    if (m_refusingClose) {
        event->ignore();
        return;
    }
    // A run in progress must be stopped (or paused) first; the clock always closes.
    if (!m_engine->canClose()) {
        m_refusingClose = true;
        ShowMessageBox(nullptr, tr("提示"), tr("请先停止计时！"), MessageIcon::Warning);
        m_refusingClose = false;
        event->ignore();
        return;
    }
    guarded(this, [this] { prepareClose(); });
    event->accept();
    // A stay-on-top time-only window is a tool window, which Qt does not count as
    // the last window: the program ends here, whatever kind of window it was.
    emit closed();
}

void TimerWindow::prepareClose() {
    if (m_closing)
        return;
    m_closing = true;
    if (m_settings->hotkeys().enabled)
        m_commands->unregisterHotkeys();
    if (adjusting())
        saveLabelPositions();
}

void TimerWindow::setButtonBarVisible(bool visible) {
    visible = visible && !m_commands->audienceOnly(); // the operator has the console's buttons
    for (FlatButton* b : buttons())
        b->setVisible(visible);
    if (m_output)
        m_output->fitReadout(); // the bar's room is the read-out's now, or no longer
}

void TimerWindow::applyHints() {
    const bool on = m_settings->window().hints;
    m_readOut->setShowHint(on);
    m_note->setShowHint(on);
    m_title1->setShowHint(on);
    m_title2->setShowHint(on);
    m_background->setToolTip(on ? m_windowHint : QString());
    m_stageName->setShowHint(on);
}

void TimerWindow::contextMenuEvent(QContextMenuEvent* event) {
    popupMenu(event->globalPos());
}

void TimerWindow::popupMenu(QPoint globalPos) {
    // A right-click on the stage opens the menu on the operator's console, never in front of the audience.
    if (QWidget* console = m_commands->operatorWindow(); console && !console->geometry().contains(globalPos))
        globalPos = console->mapToGlobal(QPoint(console->width() / 3, console->height() / 3));
    m_menu->popup(globalPos);
}

void TimerWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && m_engine)
        m_engine->setMinimized(isMinimized()); // the title follows the minimised state at once
    else if (event->type() == QEvent::LanguageChange && m_commands)
        retranslate();
}
