// Adjust mode: selecting labels with the mouse, moving them with Ctrl+arrows,
// resizing their fonts with Ctrl+F11/Ctrl+F12, smart layout, and the drag of
// the time-only window.
#include "aa_label.h"
#include "flat_button.h"
#include "gif_animator.h"
#include "guarded.h"
#include "reachable_geometry.h"
#include "settings.h"
#include "stage_output.h"
#include "tfrmmain.h"
#include "timer_engine.h"
#include "window_layout.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

void Tfrmmain::N_adjustClick() {
    if (show_mode == ShowMode::TimeOnly) {
        N_adjust->setChecked(!N_adjust->isChecked()); // the menu toggled it; the time-only window has no adjust mode
        return;
    }
    adjust_target = 0;
    const bool on = N_adjust->isChecked();
    for (AALabel* label : {title1, Title2, lblGroup, lblnote})
        label->setShowHint(on);
    lblnote->show();
    lblnote->setCaption(QStringLiteral("提示文字"));
    if (on) {
        lbl->setHintText(title1->hintText());
        setButtonsVisible(false);
    } else {
        lbl->setHintText(QStringLiteral("双击暂停/继续"));
        ClearAdjustMarks();
        SaveLabelPositions();
        setButtonsVisible(N_button->isChecked());
        if (!m_engine->snapshot().message.isEmpty())
            lblnote->setCaption(m_engine->snapshot().note);
    }
}

void Tfrmmain::ClearAdjustMarks() {
    for (AALabel* label : {title1, Title2, lbl, lblGroup, lblnote})
        label->setEffectTransparent(true);
}

void Tfrmmain::GIFAnimatorClick(int tag) {
    if (!N_adjust->isChecked())
        return;
    adjust_target = tag;
    ClearAdjustMarks();
    if (tag >= 1 && tag <= 5)
        static_cast<AALabel*>(adjustElement(tag))->setEffectTransparent(false);
}

QWidget* Tfrmmain::adjustElement(int tag) const {
    switch (tag) {
    case 0:
        return const_cast<Tfrmmain*>(this);
    case 1:
        return title1;
    case 2:
        return Title2;
    case 3:
        return lblnote;
    case 4:
        return lblGroup;
    case 5:
        return lbl;
    case 6:
        return GIFAnimator;
    default:
        return nullptr;
    }
}

void Tfrmmain::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // "+" and "-" (main keyboard or keypad) add or take a minute while a run goes or pauses.
    if ((key == Qt::Key_Plus || key == Qt::Key_Minus) && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        adjustRun(key == Qt::Key_Plus ? 60 : -60);
        return;
    }
    if (!N_adjust->isChecked() || (adjust_target == 0 && show_mode != ShowMode::CustomSize) ||
        !(modifiers & Qt::ControlModifier))
        return;
    QWidget* element = adjustElement(adjust_target);
    if (!element)
        return;
    if (adjust_target == 0 && show_mode != ShowMode::CustomSize)
        return;

    // A centred title moves only up and down.
    bool horizontal = true;
    if (adjust_target == 1)
        horizontal = !m_settings->titles().centerFirst;
    else if (adjust_target == 2)
        horizontal = !m_settings->titles().centerSecond;

    // The selected label keeps its selection mark while it moves.
    auto moveBy = [&](int dx, int dy) { element->move(element->x() + dx, element->y() + dy); };
    auto resizeFont = [&](int delta) {
        auto* label = qobject_cast<AALabel*>(element);
        if (!label)
            return;
        QFont font = label->labelFont();
        font.setPointSize(font.pointSize() + delta);
        label->setLabelFont(font);
    };

    switch (key) {
    case Qt::Key_Left:
        if (horizontal)
            moveBy(-2, 0);
        break;
    case Qt::Key_Right:
        if (horizontal)
            moveBy(2, 0);
        break;
    case Qt::Key_Up:
        moveBy(0, -2);
        break;
    case Qt::Key_Down:
        moveBy(0, 2);
        break;
    case Qt::Key_F11:
        resizeFont(-4);
        break;
    case Qt::Key_F12:
        resizeFont(4);
        break;
    default:
        break;
    }
}

void Tfrmmain::title1DblClick(AALabel* title) {
    if (N_adjust->isChecked())
        CenterHorizontally(title);
}

void Tfrmmain::N_smartClick() {
    const int W = width();
    const int H = height();
    auto setSize = [](AALabel* label, int points) {
        QFont font = label->labelFont();
        font.setPointSize(points);
        label->setLabelFont(font);
    };
    title1->move(title1->x(), H / 14);
    setSize(title1, 60);
    title1->move(CenteredLeft(W, title1->width()), title1->y());
    title1->update();

    Title2->move(Title2->x(), title1->y() + (3 * title1->height()) / 2);
    setSize(Title2, 60);
    Title2->move(CenteredLeft(W, Title2->width()), Title2->y());
    Title2->update();

    lblGroup->move(lblGroup->x(), Title2->y() + (3 * Title2->height()) / 2);
    setSize(lblGroup, 28);
    lblGroup->move(W / 10, lblGroup->y());

    lbl->move(lbl->x(), H * 19 / 50);
    setSize(lbl, 100);
    lbl->update();
    lbl->move(CenteredLeft(W, lbl->width()), lbl->y());

    lblnote->setCaption(QStringLiteral("提示文字"));
    lblnote->move(lblGroup->x() + lblGroup->width() / 2, lblGroup->y() + 2 * lblGroup->height());
    setSize(lblnote, lblGroup->labelFont().pointSize());
    m_output->fitReadout(); // a read-out that fills the window keeps doing so

    SaveLabelPositions();
    // The placeholder never hides a message to the speaker outside adjust mode.
    if (!N_adjust->isChecked() && !m_engine->snapshot().message.isEmpty())
        lblnote->setCaption(m_engine->snapshot().note);
}

void Tfrmmain::SaveLabelPositions() {
    LabelLayout layout;
    const auto place = [](QWidget* w, std::optional<int>& left, std::optional<int>& top) {
        left = w->x();
        top = w->y();
    };
    place(lbl, layout.readOutLeft, layout.readOutTop);
    place(title1, layout.title1Left, layout.title1Top);
    place(Title2, layout.title2Left, layout.title2Top);
    place(lblnote, layout.noteLeft, layout.noteTop);
    place(lblGroup, layout.stageLeft, layout.stageTop);
    place(GIFAnimator, layout.pictureLeft, layout.pictureTop);
    Settings::LabelFontSizes sizes;
    const std::array<AALabel*, 5> sized = {title1, Title2, lbl, lblnote, lblGroup};
    for (std::size_t i = 0; i < sized.size(); ++i)
        if (sized[i] != lbl || !m_output->fitting()) // a fitted read-out keeps the size the file gives it
            sizes[i] = sized[i]->labelFont().pointSize();
    const std::optional<QPoint> windowPlace =
        show_mode == ShowMode::CustomSize ? std::optional<QPoint>(pos()) : std::nullopt;
    m_settings->saveLabelLayout(int(show_mode), layout, sizes, windowPlace);
}

void Tfrmmain::lblMouseDown() {
    if (show_mode != ShowMode::TimeOnly)
        return;
    // The time-only window follows the mouse until the button is released (see eventFilter).
    m_dragging = true;
    m_dragOffset = QCursor::pos() - pos();
}

bool Tfrmmain::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    if (event->type() == QEvent::KeyPress) {
        // A key unhandled by a child travels up to its parents; act on it once, where it was aimed.
        QWidget* focus = QApplication::focusWidget();
        if (watched == focus || (!focus && watched == this)) {
            auto* key = static_cast<QKeyEvent*>(event);
            guarded(this, [&] { FormKeyDown(key->key(), key->modifiers()); });
        }
        return false;
    }
    if (m_dragging && event->type() == QEvent::MouseMove) {
        move(QCursor::pos() - m_dragOffset);
        return false;
    }
    if (m_dragging && event->type() == QEvent::MouseButtonRelease) {
        m_dragging = false;
        // Kept wholly on the screen it was dropped on.
        QScreen* screen = QGuiApplication::screenAt(geometry().center());
        if (!screen)
            screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen)
            screen = m_output->targetScreen();
        const QPoint p = screen ? KeptOnScreen(geometry(), screen->geometry()).topLeft() : pos();
        move(p);
        guarded(this, [&] { m_settings->saveTimeOnlyPlace(p); });
    }
    return false;
}
