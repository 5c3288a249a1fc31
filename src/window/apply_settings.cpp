// Turning the settings file into the window: mode, geometry, fonts, positions, look.
#include "aa_label.h"
#include "background_style.h"
#include "background_widget.h"
#include "flat_button.h"
#include "gif_animator.h"
#include "guarded.h"
#include "keep_above_full_screen.h"
#include "label_font.h"
#include "message_box.h"
#include "schedule_line.h"
#include "time_only_paused_mark.h"
#include "settings.h"
#include "stage_output.h"
#include "timer_engine.h"
#include "timer_window.h"
#include "window_commands.h"
#include "window_layout.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

// Runs a move of a label with its effect transparency switched off, then switches it on again.
template <class F> void withTransparencyOff(AALabel* label, F&& move) {
    label->setEffectTransparent(false);
    move();
    label->setEffectTransparent(true);
}

} // namespace

void TimerWindow::applySettings() {

    // Whatever another program changed in the file since the last look is applied too.
    m_settings->reload();
    setWindowOpacity(1.0);

    m_showMode = ShowMode(m_settings->run().windowMode);
    m_output->load();

    m_title1->setCaption(m_settings->titles().first);
    m_title2->setCaption(m_settings->titles().second);

    const std::pair<AALabel*, LabelId> styled[] = {
        {m_title1, LabelId::Title1}, {m_title2, LabelId::Title2},   {m_readOut, LabelId::ReadOut},
        {m_note, LabelId::Note},     {m_stageName, LabelId::Stage},
    };
    for (const auto& [label, id] : styled) {
        // A damaged texture picture costs that label its texture, not the rest of the settings.
        guarded(this, [&, label = label, id = id] { LoadLabelFont(*m_settings, *label, id, m_settingsDir); });
    }
    // The run after the fonts: its read-out is centred with the new font.
    m_engine->applySettings();

    applyWindowMode();

    const WindowSettings& stored = m_settings->window();
    const int alpha = stored.opacity & 0xFF;
    setWindowOpacity(m_showMode != ShowMode::FullScreen ? alpha / 255.0 : 1.0);

    const bool onTop = m_showMode != ShowMode::FullScreen && stored.stayOnTop;
    applyStayOnTop(onTop);
    // The time-only window on top sits over slides: over a full-screen slide show too.
    KeepAboveFullScreen::Apply(this, [this] { return windowHandle(); }, onTop && m_showMode == ShowMode::TimeOnly);
    m_commands->minimize()->setVisible(!onTop);

    if (auto dir = gradientDirectionFromColorStyle(stored.gradientStyle))
        m_background->setGradientDirection(*dir);
    if (auto style = pictureStyleFromImageStyle(stored.pictureStyle))
        m_background->setPictureStyle(*style);

    applyPhaseLook(Phase::Start);

    // Hotkeys the settings dialog changed are registered again before the hints apply.
    m_commands->applyHotkeySettings();

    applyHints();
}

void TimerWindow::applyWindowMode() {
    m_timeOnlyPausedMark->setShown(false); // the window takes its mode's size first
    // The time-only window shows the time and nothing else.
    if (m_scheduleLine)
        m_scheduleLine->setWanted(m_output->settings().showSchedule && m_showMode != ShowMode::TimeOnly);

    if (m_showMode == ShowMode::FullScreen || m_showMode == ShowMode::CustomSize) {
        m_output->placeWindow(m_showMode);
        m_background->setGeometry(rect());
        layoutButtons();
        m_title1->show();
        m_title2->show();
        m_commands->smartAdjust()->setVisible(true);
        m_commands->buttonBar()->setVisible(true);
        m_stageName->setVisible(m_settings->window().showStageName);
        m_note->show();
        m_readOut->setHintText(tr("双击暂停/继续"));

        const QString gif = m_settings->window().animationFile;
        if (!gif.isEmpty() && QFileInfo(gif).isFile()) {
            if (m_picture->loadFile(gif))
                m_picture->show();
            else
                ShowMessageBox(this, QStringLiteral("Horavox"), tr("不支持的GIf图片：") + gif, MessageIcon::Warning);
        } else {
            m_picture->clear();
            m_picture->hide();
        }
        m_commands->adjustMode()->setVisible(true);
        m_commands->adjustMode()->setChecked(false);
        placeLabels();
    } else if (m_showMode == ShowMode::TimeOnly) {
        withTransparencyOff(m_readOut, [&] {
            for (QWidget* w : {static_cast<QWidget*>(m_title1), static_cast<QWidget*>(m_title2),
                               static_cast<QWidget*>(m_note), static_cast<QWidget*>(m_stageName)})
                w->hide();
            setButtonBarVisible(false);
            m_picture->hide();
            m_commands->buttonBar()->setChecked(false);
            m_commands->smartAdjust()->setVisible(false);
            m_output->shapeReadout(); // the window is sized to the read-out's whole line
            m_readOut->move(0, 0);
        });
        resize(m_readOut->size());
        m_timeOnlyPausedMark->setShown(m_engine->runState() == RunState::Paused);
        m_background->setGeometry(rect());
        m_commands->adjustMode()->setVisible(false);
        m_commands->buttonBar()->setVisible(false);
        m_output->placeWindow(m_showMode);
        m_readOut->setHintText(tr("双击开始/停止"));
        update();
    }
}

void TimerWindow::placeLabels() {
    m_output->scaleLabels(); // the titles' heights decide where the labels below them go
    m_output->shapeReadout();
    const LabelLayout& placed = m_settings->window().layouts[std::clamp(int(m_showMode), 0, 2)];
    const int W = width();
    const int H = height();

    m_readOut->move(placed.readOutLeft.value_or(CenteredLeft(W, m_readOut->width())), m_readOut->y());
    m_readOut->move(m_readOut->x(), placed.readOutTop.value_or((H - m_readOut->height()) / 2));

    const TitleSettings& titles = m_settings->titles();
    m_title1->move(m_title1->x(), placed.title1Top.value_or(50));
    withTransparencyOff(m_title1, [&] {
        if (titles.centerFirst)
            m_title1->move(CenteredLeft(W, m_title1->width()), m_title1->y());
        else
            m_title1->move(std::max(placed.title1Left.value_or(CenteredLeft(W, m_title1->width())), 5), m_title1->y());
    });
    m_title2->move(m_title2->x(), std::max(placed.title2Top.value_or(m_title1->y() + m_title1->height() + 100), 5));
    withTransparencyOff(m_title2, [&] {
        if (titles.centerSecond)
            m_title2->move(CenteredLeft(W, m_title2->width()), m_title2->y());
        else
            m_title2->move(std::max(placed.title2Left.value_or(CenteredLeft(W, m_title2->width())), 5), m_title2->y());
    });
    m_note->move(m_note->x(), placed.noteTop.value_or(m_title2->y() + m_title2->height() + 150));
    m_note->move(placed.noteLeft.value_or(20), m_note->y());
    m_stageName->move(placed.stageLeft.value_or(20), m_stageName->y());
    m_stageName->move(m_stageName->x(), placed.stageTop.value_or(300));
    m_picture->move(placed.pictureLeft.value_or(0), m_picture->y());
    m_picture->move(m_picture->x(),
                    placed.pictureTop.value_or(m_output->targetGeometry().height() - m_picture->height()));
    m_output->fitReadout();
}

void TimerWindow::applyStayOnTop(bool onTop) {
    const Qt::WindowFlags wanted = onTop ? (Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
                                         : (Qt::Window | Qt::FramelessWindowHint);
    if (windowFlags() == wanted)
        return;
    const bool wasVisible = isVisible();
    setWindowFlags(wanted);
    if (wasVisible)
        show();
}

void TimerWindow::layoutButtons() {
    const ButtonBarLayout layout = LayoutButtonsFor(width(), height());
    const auto bar = buttons();
    for (int k = 0; k < 6; ++k)
        bar[k]->setGeometry(layout.lefts[k], layout.top, layout.width, k == 0 ? 27 : 26);
    if (!layout.fits) {
        ShowMessageBox(this, QStringLiteral("Horavox"), tr("界面太小，无法正常显示所有按钮，已取消按钮显示！"),
                       MessageIcon::None);
        m_commands->buttonBar()->setChecked(true);
        m_commands->buttonBar()->trigger(); // toggles the mark off, stores ShowButtons=0 and hides the bar
    }
}

void TimerWindow::centerReadOut() {
    // Every new read-out text comes here; one that is centred already needs no look at the file.
    if (CenteredLeft(width(), m_readOut->width()) == m_readOut->x())
        return;
    if (m_settings->window().centerReadOut)
        centerHorizontally(*m_readOut);
}

void TimerWindow::centerHorizontally(QWidget& element) {
    // Each tick centres the read-out: where it stays, nothing is to be repainted.
    const int left = CenteredLeft(width(), element.width());
    if (left == element.x())
        return;
    auto* label = qobject_cast<AALabel*>(&element);
    const bool wasTransparent = label ? label->effectTransparent() : true;
    if (label)
        label->setEffectTransparent(false);
    element.move(left, element.y());
    if (label)
        label->setEffectTransparent(wasTransparent);
}

void TimerWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_background)
        m_background->setGeometry(rect());
    if (m_output)
        m_output->fitReadout();
}

void TimerWindow::relayout() {
    guarded(this, [&] {
        m_output->placeWindow(m_showMode);
        layoutButtons();
        // Positions not yet stored in adjust mode stay as the user left them.
        if (!adjusting())
            placeLabels();
        centerReadOut();
        m_output->fitReadout();
    });
}

void TimerWindow::dropStayOnTop() {
    if (m_showMode == ShowMode::CustomSize && windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        applyStayOnTop(false);
}
