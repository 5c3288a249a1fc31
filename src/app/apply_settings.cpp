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
#include "settings.h"
#include "stage_output.h"
#include "tfrmmain.h"
#include "timer_engine.h"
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

void Tfrmmain::ApplySettings() {

    // Whatever another program changed in the file since the last look is applied too.
    m_settings->reload();
    setWindowOpacity(1.0);

    show_mode = ShowMode(m_settings->run().windowMode);
    m_output->load();

    title1->setCaption(m_settings->titles().first);
    Title2->setCaption(m_settings->titles().second);

    const std::pair<AALabel*, LabelId> styled[] = {
        {title1, LabelId::Title1}, {Title2, LabelId::Title2},  {lbl, LabelId::ReadOut},
        {lblnote, LabelId::Note},  {lblGroup, LabelId::Stage},
    };
    for (const auto& [label, id] : styled) {
        // A damaged texture picture costs that label its texture, not the rest of the settings.
        guarded(this, [&, label = label, id = id] { LoadLabelFont(*m_settings, *label, id, settings_dir); });
    }
    // The run after the fonts: its read-out is centred with the new font.
    m_engine->applySettings();

    applyWindowMode();

    const WindowSettings& stored = m_settings->window();
    const int alpha = stored.opacity & 0xFF;
    setWindowOpacity(show_mode != ShowMode::FullScreen ? alpha / 255.0 : 1.0);

    const bool onTop = show_mode != ShowMode::FullScreen && stored.stayOnTop;
    applyStayOnTop(onTop);
    // The time-only window on top sits over slides: over a full-screen slide show too.
    KeepAboveFullScreen::Apply(this, [this] { return windowHandle(); }, onTop && show_mode == ShowMode::TimeOnly);
    N_mini->setVisible(!onTop);

    if (auto dir = gradientDirectionFromColorStyle(stored.gradientStyle))
        BG->setGradientDirection(*dir);
    if (auto style = pictureStyleFromImageStyle(stored.pictureStyle))
        BG->setPictureStyle(*style);

    ApplyPhaseBackground(Phase::Start);

    if (hotkey_changed) {
        UnregisterHotkeys();
        if (m_settings->hotkeys().enabled)
            RegisterHotkeys();
    }

    ApplyHints();
}

void Tfrmmain::applyWindowMode() {

    if (show_mode == ShowMode::FullScreen || show_mode == ShowMode::CustomSize) {
        m_output->placeWindow(show_mode);
        BG->setGeometry(rect());
        LayoutButtons();
        title1->show();
        Title2->show();
        N_smart->setVisible(true);
        N_button->setVisible(true);
        lblGroup->setVisible(m_settings->window().showStageName);
        lblnote->show();
        lbl->setHintText(QStringLiteral("双击暂停/继续"));

        const QString gif = m_settings->window().animationFile;
        if (!gif.isEmpty() && QFileInfo(gif).isFile()) {
            if (GIFAnimator->loadFile(gif))
                GIFAnimator->show();
            else
                ShowMessageBox(this, QStringLiteral("Horavox"), QStringLiteral("不支持的GIf图片：") + gif,
                               MessageIcon::Warning);
        } else {
            GIFAnimator->clear();
            GIFAnimator->hide();
        }
        N_adjust->setVisible(true);
        N_adjust->setChecked(false);
        placeLabels();
    } else if (show_mode == ShowMode::TimeOnly) {
        withTransparencyOff(lbl, [&] {
            for (QWidget* w : {static_cast<QWidget*>(title1), static_cast<QWidget*>(Title2),
                               static_cast<QWidget*>(lblnote), static_cast<QWidget*>(lblGroup)})
                w->hide();
            setButtonsVisible(false);
            GIFAnimator->hide();
            N_button->setChecked(false);
            N_smart->setVisible(false);
            lbl->move(0, 0);
        });
        resize(lbl->size());
        BG->setGeometry(rect());
        N_adjust->setVisible(false);
        N_button->setVisible(false);
        m_output->placeWindow(show_mode);
        lbl->setHintText(QStringLiteral("双击开始/停止"));
        update();
    }
}

void Tfrmmain::placeLabels() {
    const LabelLayout& placed = m_settings->window().layouts[std::clamp(int(show_mode), 0, 2)];
    const int W = width();
    const int H = height();

    lbl->move(placed.readOutLeft.value_or(CenteredLeft(W, lbl->width())), lbl->y());
    lbl->move(lbl->x(), placed.readOutTop.value_or((H - lbl->height()) / 2));

    const TitleSettings& titles = m_settings->titles();
    title1->move(title1->x(), placed.title1Top.value_or(50));
    withTransparencyOff(title1, [&] {
        if (titles.centerFirst)
            title1->move(CenteredLeft(W, title1->width()), title1->y());
        else
            title1->move(std::max(placed.title1Left.value_or(CenteredLeft(W, title1->width())), 5), title1->y());
    });
    Title2->move(Title2->x(), std::max(placed.title2Top.value_or(title1->y() + title1->height() + 100), 5));
    withTransparencyOff(Title2, [&] {
        if (titles.centerSecond)
            Title2->move(CenteredLeft(W, Title2->width()), Title2->y());
        else
            Title2->move(std::max(placed.title2Left.value_or(CenteredLeft(W, Title2->width())), 5), Title2->y());
    });
    lblnote->move(lblnote->x(), placed.noteTop.value_or(Title2->y() + Title2->height() + 150));
    lblnote->move(placed.noteLeft.value_or(20), lblnote->y());
    lblGroup->move(placed.stageLeft.value_or(20), lblGroup->y());
    lblGroup->move(lblGroup->x(), placed.stageTop.value_or(300));
    GIFAnimator->move(placed.pictureLeft.value_or(0), GIFAnimator->y());
    GIFAnimator->move(GIFAnimator->x(),
                      placed.pictureTop.value_or(m_output->targetGeometry().height() - GIFAnimator->height()));
    m_output->fitReadout();
}

void Tfrmmain::applyStayOnTop(bool onTop) {
    const Qt::WindowFlags wanted = onTop ? (Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
                                         : (Qt::Window | Qt::FramelessWindowHint);
    if (windowFlags() == wanted)
        return;
    const bool wasVisible = isVisible();
    setWindowFlags(wanted);
    if (wasVisible)
        show();
}

void Tfrmmain::LayoutButtons() {
    const ButtonBarLayout layout = LayoutButtonsFor(width(), height());
    const auto bar = buttons();
    for (int k = 0; k < 6; ++k)
        bar[k]->setGeometry(layout.lefts[k], layout.top, layout.width, k == 0 ? 27 : 26);
    if (!layout.fits) {
        ShowMessageBox(this, QStringLiteral("Horavox"),
                       QStringLiteral("界面太小，无法正常显示所有按钮，已取消按钮显示！"), MessageIcon::None);
        N_button->setChecked(true);
        N_button->trigger(); // toggles the mark off, stores ShowButtons=0 and hides the bar
    }
}

void Tfrmmain::CenterTimeLabel() {
    // Every new read-out text comes here; one that is centred already needs no look at the file.
    if (CenteredLeft(width(), lbl->width()) == lbl->x())
        return;
    if (m_settings->window().centerReadOut)
        CenterHorizontally(lbl);
}

void Tfrmmain::CenterHorizontally(QWidget* element) {
    // Each tick centres the read-out: where it stays, nothing is to be repainted.
    const int left = CenteredLeft(width(), element->width());
    if (left == element->x())
        return;
    auto* label = qobject_cast<AALabel*>(element);
    const bool wasTransparent = label ? label->effectTransparent() : true;
    if (label)
        label->setEffectTransparent(false);
    element->move(left, element->y());
    if (label)
        label->setEffectTransparent(wasTransparent);
}

void Tfrmmain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (BG)
        BG->setGeometry(rect());
    if (m_output)
        m_output->fitReadout();
}
