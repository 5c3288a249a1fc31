#include "tfrmmain.h"

#include "aa_label.h"
#include "background_widget.h"
#include "balloon_hint.h"
#include "flat_button.h"
#include "gif_animator.h"
#include "guarded.h"
#include "help_command.h"
#include "hotkey_manager.h"
#include "hotkey_service.h"
#include "message_box.h"
#include "phase_background.h"
#include "remote_service.h"
#include "settings.h"
#include "settings_location.h"
#include "stage_output.h"
#include "timer_engine.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

namespace {
constexpr QRgb kSkyBlue = 0xA6CAF0; // stored as 15780518 (0xF0CAA6, blue-green-red)
}

Tfrmmain::Tfrmmain(const TimerWindowParts& parts, QWidget* parent)
    : QWidget(parent), app_dir(parts.appDir), settings_dir(parts.settings.folder()),
      m_settings(&parts.settings),
      m_engine(&parts.engine), m_player(&parts.player) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Horavox"));
    setObjectName(QStringLiteral("frmmain"));
    resize(770, 610);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(kSkyBlue));
    setPalette(pal);
    setAutoFillBackground(true);
    QFont windowFont(QStringLiteral("宋体"));
    windowFont.setPixelSize(14);
    setFont(windowFont);
    setFocusPolicy(Qt::StrongFocus);

    createControls();
    createMenu();
    wireControls();
    m_hotkeyCommands = std::make_unique<HotkeyService>(*this);
    m_hotkeys = std::make_unique<HotkeyManager>(*m_settings, parts.hotkeyGrabber, *m_hotkeyCommands);
    FormCreate();
    qApp->installEventFilter(this); // the window sees every key first
}

Tfrmmain::~Tfrmmain() {
    // The phase look refers to the labels; let it go first.
    m_phaseBackground.reset();
}

void Tfrmmain::createControls() {
    BG = new BackgroundWidget(this);
    BG->setObjectName(QStringLiteral("BG"));
    BG->setGeometry(rect());

    GIFAnimator = new GifAnimator(this);
    GIFAnimator->setObjectName(QStringLiteral("GIFAnimator"));
    GIFAnimator->setTag(6);
    GIFAnimator->setToolTip(QStringLiteral("左键拖动位置\n“设置”->“显示”->“GIF文件”选择文件或置空"));

    auto makeLabel = [this](const char* name, int tag) {
        auto* label = new AALabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setTag(tag);
        return label;
    };
    title1 = makeLabel("title1", 1);
    Title2 = makeLabel("Title2", 2);
    lblnote = makeLabel("lblnote", 3);
    lblGroup = makeLabel("lblGroup", 4);
    lbl = makeLabel("lbl", 5);
    lbl->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Design-time effects: the read-out has shadow and texture on, the titles shadow.
    LabelEffect timeEffect = lbl->effect();
    timeEffect.shadow = true;
    timeEffect.texture = true;
    lbl->setEffect(timeEffect);
    for (AALabel* title : {title1, Title2}) {
        LabelEffect e = title->effect();
        e.shadow = true;
        title->setEffect(e);
    }
    const QString adjustHint =
        QStringLiteral("右键菜单中选中“调整”后\n双击居中\n单击选中后：\nCtrl+←：左移\nCtrl+→：右移\n"
                       "Ctrl+↑：上移\nCtrl+↓：下移\nCtrl+F11：减小字号\nCtrl+F12：增大字号");
    const QString adjustHintNoCentre =
        QStringLiteral("右键菜单中选中“调整”后\n单击选中后：\nCtrl+←：左移\nCtrl+→：右移\n"
                       "Ctrl+↑：上移\nCtrl+↓：下移\nCtrl+F11：减小字号\nCtrl+F12：增大字号");
    title1->setHintText(adjustHint);
    Title2->setHintText(adjustHint);
    lblnote->setHintText(adjustHintNoCentre);
    lblGroup->setHintText(adjustHintNoCentre);
    lbl->setHintText(QStringLiteral("双击暂停/继续"));

    auto makeButton = [this](const char* name, const QString& caption, int left, int top, int height) {
        auto* button = new FlatButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(left, top, 70, height);
        return button;
    };
    cmdstart = makeButton("cmdstart", QStringLiteral("开始"), 46, 390, 27);
    cmdstop = makeButton("cmdstop", QStringLiteral("停止"), 140, 391, 26);
    cmdpause = makeButton("cmdpause", QStringLiteral("暂停"), 234, 391, 26);
    cmdset = makeButton("cmdset", QStringLiteral("设置"), 328, 391, 26);
    cmdabout = makeButton("cmdabout", QStringLiteral("关于"), 422, 391, 26);
    cmdquit = makeButton("cmdquit", QStringLiteral("退出"), 516, 391, 26);
    cmdstop->setEnabled(false);
    cmdpause->setEnabled(false);

    BalloonHint_ = new BalloonHint(this);

    m_windowHint = QStringLiteral("右键更多选项...\n双击空白处 开始/停止");

    Timer_hotkey = new QTimer(this);
    Timer_hotkey->setInterval(1500);
    Timer_hotkey->setSingleShot(true);
}

std::array<FlatButton*, 6> Tfrmmain::buttons() const {
    return {cmdstart, cmdstop, cmdpause, cmdset, cmdabout, cmdquit};
}

std::array<AALabel*, 5> Tfrmmain::labels() const {
    return {title1, Title2, lbl, lblnote, lblGroup};
}

void Tfrmmain::FormCreate() {
    m_phaseBackground = std::make_unique<PhaseBackground>(*m_settings, *BG, *lbl, *BalloonHint_, settings_dir, [this] {
        for (FlatButton* b : buttons())
            b->update();
    });
    m_output = new StageOutput(*this, *m_settings);
    wireEngine();

    ApplySettings();
    CenterTimeLabel();
    N_mute->setChecked(m_settings->window().muted);
    m_engine->setMuted(N_mute->isChecked());
    N_button->setChecked(m_settings->window().showButtons);
    // The time-only window has no button bar, whatever the stored setting says.
    setButtonsVisible(N_button->isChecked() && show_mode != ShowMode::TimeOnly);
    if (m_settings->hotkeys().enabled)
        Timer_hotkey->start();
    PrepareStartSound();
    m_remote = new RemoteService(*m_settings, *m_engine, *this);
    m_remote->applySettings();
}

void Tfrmmain::PrepareStartSound() {
    // The sound device opens in the background, so that the start sound of the
    // next run is heard at once; without one it stays closed and costs nothing.
    if (!N_mute->isChecked() && !m_settings->look(int(Phase::Start)).sound.isEmpty())
        m_player->prepare();
}

void Tfrmmain::closeEvent(QCloseEvent* event) {
    // A close request that comes while the refusal is on screen is already answered.
    if (m_refusingClose) {
        event->ignore();
        return;
    }
    // A run in progress must be stopped (or paused) first; the clock always closes.
    if (!m_engine->canClose()) {
        m_refusingClose = true;
        ShowMessageBox(nullptr, QStringLiteral("提示"), QStringLiteral("请先停止计时！"), MessageIcon::Warning);
        m_refusingClose = false;
        event->ignore();
        return;
    }
    guarded(this, [this] { FormClose(); });
    event->accept();
    // A stay-on-top time-only window is a tool window, which Qt does not count as
    // the last window: the program ends here, whatever kind of window it was.
    emit closed();
}

void Tfrmmain::FormClose() {
    if (m_closing)
        return;
    m_closing = true;
    if (m_settings->hotkeys().enabled)
        UnregisterHotkeys();
    if (N_adjust->isChecked())
        SaveLabelPositions();
}

void Tfrmmain::Action_QUitExecute() {
    close();
}

void Tfrmmain::N_muteClick() {
    // The menu has already toggled the check mark.
    m_engine->setMuted(N_mute->isChecked());
    m_settings->setMuted(N_mute->isChecked());
    PrepareStartSound();
}

void Tfrmmain::N_buttonClick() {
    if (show_mode == ShowMode::TimeOnly) {
        // The time-only window has no button bar: undo the toggle the menu made.
        N_button->setChecked(!N_button->isChecked());
        return;
    }
    m_settings->setButtonsShown(N_button->isChecked());
    setButtonsVisible(N_button->isChecked());
}

void Tfrmmain::setButtonsVisible(bool visible) {
    for (FlatButton* b : buttons())
        b->setVisible(visible);
    if (m_output)
        m_output->fitReadout(); // the bar's room is the read-out's now, or no longer
}

void Tfrmmain::ApplyHints() {
    const bool on = m_settings->window().hints;
    lbl->setShowHint(on);
    lblnote->setShowHint(on);
    title1->setShowHint(on);
    Title2->setShowHint(on);
    BG->setToolTip(on ? m_windowHint : QString());
    lblGroup->setShowHint(on);
}

void Tfrmmain::Action_aboutExecute() {
    QMessageBox::about(this, QStringLiteral("关于 Horavox"),
                       QStringLiteral("<h3>Horavox %1</h3><p>演讲、会议、辩论与比赛计时器</p><p>设置文件：%2</p>")
                           .arg(QStringLiteral(HORAVOX_VERSION), m_settings->path().toHtmlEscaped()));
}

void Tfrmmain::Action_helpExecute() {
    OpenHelp(this, app_dir);
}

void Tfrmmain::N_miniClick() {
    showMinimized();
}

void Tfrmmain::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu->popup(event->globalPos());
}

void Tfrmmain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && m_engine)
        m_engine->setMinimized(isMinimized()); // the title follows the minimised state at once
}

void Tfrmmain::Timer_hotkeyTimer() {
    Timer_hotkey->stop();
    RegisterHotkeys();
}

void Tfrmmain::RegisterHotkeys() {
    m_hotkeys->RegisterHotkeys();
}

void Tfrmmain::UnregisterHotkeys() {
    m_hotkeys->UnregisterHotkeys();
}
