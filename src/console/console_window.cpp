#include "console_window.h"

#include "aa_label.h"
#include "adjust_amount.h"
#include "console_style.h"
#include "console_texts.h"
#include "message_blink.h"
#include "rundown.h"
#include "rundown_list.h"
#include "rundown_runner.h"
#include "stage_preview.h"
#include "timer_engine.h"
#include "timer_window.h"
#include "window_commands.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

namespace {

QLabel* captionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("kind", QStringLiteral("caption"));
    return label;
}

QLabel* figureLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("—"), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setProperty("kind", QStringLiteral("figure"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QFrame* panel(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("Panel"));
    return frame;
}

void repolish(QWidget* widget) {
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

Console::Console(const ConsoleParts& parts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_stage(parts.stage), m_engine(parts.engine), m_rundown(parts.rundown),
      m_runner(parts.runner), m_clock(parts.clock) {
    setObjectName(QStringLiteral("Console"));
    setWindowTitle(tr("操作台"));
    setAttribute(Qt::WA_QuitOnClose, false); // closing the console leaves the timer running
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(consoleStyleSheet());
    resize(1120, 880);

    m_preview = new StagePreview(m_stage, this);
    auto* top = new QHBoxLayout;
    top->addWidget(m_preview, 3);
    top->addWidget(createStatusPanel(), 2);

    m_rundownSlot = new QVBoxLayout;
    m_rundownList = new RundownList(m_rundown, this);
    m_rundownList->setMinimumHeight(170); // six items at a glance
    m_rundownSlot->addWidget(m_rundownList);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(12);
    layout->addLayout(top, 1);
    layout->addWidget(createTransport());
    layout->addWidget(createAdjustRow());
    layout->addWidget(createMessageRow());
    layout->addLayout(m_rundownSlot, 1);

    // The window's keys work here too: the settings, mute, and this console.
    WindowCommands& c = m_stage.commands();
    for (QAction* a : {c.configure(), c.mute(), c.console()})
        addAction(a);

    m_blinker = new MessageBlink(m_stage.label(LabelId::Note), this);
    m_secondTimer = new QTimer(this);
    m_secondTimer->setInterval(1000);
    connect(m_secondTimer, &QTimer::timeout, this, &Console::refreshFigures);
    wireEngine();
    showRunState(m_engine.runState());
    showAvailable();
    showRundownCommands();
    refreshFigures();
}

Console::~Console() = default;

QWidget* Console::createStatusPanel() {
    QFrame* box = panel(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(16, 14, 16, 14);
    grid->setVerticalSpacing(8);
    m_stateBanner = new QLabel(box);
    m_stateBanner->setObjectName(QStringLiteral("StateBanner"));
    m_stateBanner->setAlignment(Qt::AlignCenter);
    m_timeOfDay = new QLabel(box);
    m_timeOfDay->setObjectName(QStringLiteral("TimeOfDay"));
    m_timeOfDay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_stateBanner, 0, 0, 1, 2);
    grid->addWidget(m_timeOfDay, 0, 2);

    m_current = figureLabel("CurrentItem", box);
    m_next = figureLabel("NextItem", box);
    m_offset = figureLabel("Offset", box);
    m_plannedEnd = figureLabel("PlannedEnd", box);
    m_projectedEnd = figureLabel("ProjectedEnd", box);
    for (QLabel* l : {m_current, m_next})
        l->setWordWrap(true);
    int row = 1;
    // One line per figure, the caption before it: the rundown below keeps its room.
    for (auto [caption, figure] : {std::pair{tr("当前"), m_current}, std::pair{tr("下一项"), m_next},
                                   std::pair{tr("进度"), m_offset}, std::pair{tr("计划结束"), m_plannedEnd},
                                   std::pair{tr("预计结束"), m_projectedEnd}}) {
        grid->addWidget(captionLabel(caption, box), row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(figure, row++, 1, 1, 2);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
    return box;
}

QPushButton* Console::actionButton(QAction* action, const char* name, const QString& role) {
    auto* button = new QPushButton(action->text(), this);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("role", role);
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    auto follow = [button, action] {
        button->setEnabled(action->isEnabled());
        button->setText(action->text());
    };
    connect(action, &QAction::changed, button, follow);
    follow();
    return button;
}

QWidget* Console::createTransport() {
    QFrame* box = panel(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    WindowCommands& c = m_stage.commands();
    for (auto [action, name, role] : {std::tuple{c.start(), "ConsoleStart", "go"},
                                      std::tuple{c.pause(), "ConsolePause", "hold"},
                                      std::tuple{c.stop(), "ConsoleStop", "halt"}}) {
        QPushButton* button = actionButton(action, name, QString::fromLatin1(role));
        button->setProperty("size", QStringLiteral("big"));
        row->addWidget(button, 2);
    }
    row->addSpacing(24);
    m_previousItem = new QPushButton(tr("上一项"), box);
    m_previousItem->setObjectName(QStringLiteral("PreviousItem"));
    m_nextItem = new QPushButton(tr("下一项"), box);
    m_nextItem->setObjectName(QStringLiteral("NextItemButton"));
    for (QPushButton* b : {m_previousItem, m_nextItem}) {
        b->setProperty("size", QStringLiteral("big"));
        row->addWidget(b, 1);
    }
    connect(m_previousItem, &QPushButton::clicked, this, [this] { m_runner.previous(); });
    connect(m_nextItem, &QPushButton::clicked, this, [this] { m_runner.next(); });
    m_resetProgress = new QPushButton(tr("重置进度"), box);
    m_resetProgress->setObjectName(QStringLiteral("ResetProgress"));
    row->addWidget(m_resetProgress);
    connect(m_resetProgress, &QPushButton::clicked, this, &Console::confirmResetProgress);
    return box;
}

QWidget* Console::createAdjustRow() {
    QFrame* box = panel(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 8, 12, 8);
    WindowCommands& c = m_stage.commands();
    row->addWidget(actionButton(c.subtractMinute(), "ConsoleSubtractMinute", QString()));
    row->addWidget(actionButton(c.addMinute(), "ConsoleAddMinute", QString()));
    row->addSpacing(24);
    m_amount = new QLineEdit(box);
    m_amount->setObjectName(QStringLiteral("AdjustAmount"));
    m_amount->setPlaceholderText(tr("±分:秒，如 -1:30"));
    m_amount->setMaxLength(8);
    m_applyAmount = new QPushButton(tr("调整时间"), box);
    m_applyAmount->setObjectName(QStringLiteral("ApplyAmount"));
    row->addWidget(m_amount, 1);
    row->addWidget(m_applyAmount);
    connect(m_applyAmount, &QPushButton::clicked, this, &Console::applyTypedAdjustment);
    connect(m_amount, &QLineEdit::returnPressed, this, &Console::applyTypedAdjustment);
    connect(m_amount, &QLineEdit::textChanged, this, &Console::showAvailable);
    return box;
}

QWidget* Console::createMessageRow() {
    QFrame* box = panel(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(captionLabel(tr("提示讲者"), box));
    m_message = new QLineEdit(box);
    m_message->setObjectName(QStringLiteral("MessageText"));
    m_message->setMaxLength(500); // what the engine takes
    m_sendMessage = new QPushButton(tr("发送"), box);
    m_sendMessage->setObjectName(QStringLiteral("SendMessage"));
    m_clearMessage = new QPushButton(tr("清除"), box);
    m_clearMessage->setObjectName(QStringLiteral("ClearMessage"));
    m_blink = new QCheckBox(tr("闪烁"), box);
    m_blink->setObjectName(QStringLiteral("BlinkMessage"));
    row->addWidget(m_message, 1);
    row->addWidget(m_sendMessage);
    row->addWidget(m_clearMessage);
    row->addWidget(m_blink);
    connect(m_sendMessage, &QPushButton::clicked, this, &Console::sendMessage);
    connect(m_message, &QLineEdit::returnPressed, this, &Console::sendMessage);
    connect(m_clearMessage, &QPushButton::clicked, this, &Console::clearMessage);
    connect(m_blink, &QCheckBox::toggled, this, [this](bool on) {
        m_blinker->setOn(on);
        emit messageBlinkChanged(on);
    });
    return box;
}

void Console::wireEngine() {
    connect(&m_engine, &TimerEngine::runStateChanged, this, [this](RunState state) {
        showRunState(state);
        showAvailable();
        showRundownCommands();
    });
    connect(&m_engine, &TimerEngine::messageChanged, this, [this](const QString& text) {
        m_blinker->setMessage(text);
        m_clearMessage->setEnabled(!text.isEmpty());
    });
    // The preview draws again when what the stage shows changes.
    auto stageChanged = [this] { m_preview->stageChanged(); };
    connect(&m_engine, &TimerEngine::readOutChanged, this, stageChanged);
    connect(&m_engine, &TimerEngine::noteChanged, this, stageChanged);
    connect(&m_engine, &TimerEngine::lookChanged, this, stageChanged);
    connect(&m_engine, &TimerEngine::stageChanged, this, stageChanged);
    connect(&m_engine, &TimerEngine::runStateChanged, this, stageChanged);
    auto rundownChanged = [this] {
        refreshFigures();
        showRundownCommands();
    };
    connect(&m_rundown, &Rundown::changed, this, rundownChanged);
    connect(&m_rundown, &Rundown::wasReset, this, rundownChanged);
    connect(&m_rundown, &Rundown::progressChanged, this, rundownChanged);
    connect(&m_rundown, &Rundown::currentChanged, this, rundownChanged);
}

void Console::showRunState(RunState state) {
    static const auto kinds = [](RunState s) {
        switch (s) {
        case RunState::Running:
            return QStringLiteral("running");
        case RunState::Paused:
            return QStringLiteral("paused");
        case RunState::Stopped:
            return QStringLiteral("stopped");
        default:
            return QStringLiteral("idle");
        }
    };
    m_stateBanner->setText(runStateText(state));
    m_stateBanner->setStyleSheet(bannerStyle(kinds(state)));
    const bool paused = state == RunState::Paused;
    for (QFrame* frame : findChildren<QFrame*>(QStringLiteral("Panel"), Qt::FindDirectChildrenOnly)) {
        if (frame->property("paused").toBool() != paused) {
            frame->setProperty("paused", paused);
            repolish(frame);
        }
    }
}

void Console::showAvailable() {
    m_applyAmount->setEnabled(m_engine.canAdjust() && parseAdjustAmount(m_amount->text()).has_value());
    m_clearMessage->setEnabled(!m_engine.snapshot().message.isEmpty());
}

void Console::showRundownCommands() {
    const int current = m_rundown.current();
    m_previousItem->setEnabled(current > 0 && m_runner.canLoad(current - 1) == LoadRefusal::None);
    m_nextItem->setEnabled(m_runner.canLoad(current + 1) == LoadRefusal::None);
    m_resetProgress->setEnabled(m_rundown.count() > 0);
}

void Console::confirmResetProgress() {
    if (QMessageBox::question(this, tr("重置进度"), tr("清除各项的实际开始和结束时间，从头计算进度？")) ==
        QMessageBox::Yes)
        m_runner.resetProgress();
}

bool Console::applyTypedAdjustment() {
    const std::optional<int> amount = parseAdjustAmount(m_amount->text());
    if (!amount || !m_engine.adjust(*amount))
        return false;
    m_amount->clear();
    return true;
}

bool Console::sendMessage() {
    const QString text = m_message->text().trimmed();
    return !text.isEmpty() && m_engine.message(text);
}

bool Console::clearMessage() {
    return m_engine.message(QString());
}

void Console::refreshFigures() {
    const QDateTime now = m_clock.now();
    m_timeOfDay->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
    const ScheduleFigures figures = computeSchedule(m_rundown, now);
    const ScheduleTexts texts = describeSchedule(m_rundown, figures);
    // Behind the plan in red, ahead in green: the one figure the operator looks for.
    const qint64 offset = m_rundown.count() > 0 ? figures.offsetSeconds : 0;
    m_offset->setStyleSheet(offset > 0   ? QStringLiteral("color: #ff6b5e;")
                            : offset < 0 ? QStringLiteral("color: #66d17a;")
                                         : QString());
    m_current->setText(texts.current);
    m_next->setText(texts.next);
    m_offset->setText(texts.offset);
    m_plannedEnd->setText(texts.plannedEnd);
    m_projectedEnd->setText(texts.projectedEnd);
}

void Console::setRundownEditor(QWidget* editor) {
    if (!editor || editor == m_rundownEditor)
        return;
    if (m_rundownList) {
        delete m_rundownList;
        m_rundownList = nullptr;
    }
    if (m_rundownEditor)
        m_rundownSlot->removeWidget(m_rundownEditor);
    m_rundownEditor = editor;
    editor->setMinimumHeight(170); // as the list it replaces: the console still fits a 1280×800 screen
    m_rundownSlot->addWidget(editor);
}

void Console::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshFigures();
    m_secondTimer->start(); // the clock and the figures only while someone can see them
    emit placementChanged();
}

void Console::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_secondTimer->stop();
    emit placementChanged();
}

bool Console::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Move)
        emit placementChanged();
    return handled;
}

void Console::contextMenuEvent(QContextMenuEvent* event) {
    m_stage.popupMenu(event->globalPos());
}
