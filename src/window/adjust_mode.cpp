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
#include "timer_engine.h"
#include "timer_window.h"
#include "window_commands.h"
#include "window_layout.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

void TimerWindow::setAdjusting(bool on) {
    m_adjustTarget = 0;
    for (AALabel* label : {m_title1, m_title2, m_stageName, m_note})
        label->setShowHint(on);
    m_note->show();
    m_note->setCaption(tr("提示文字"));
    if (on) {
        m_readOut->setHintText(m_title1->hintText());
        setButtonBarVisible(false);
    } else {
        m_readOut->setHintText(tr("双击暂停/继续"));
        clearAdjustMarks();
        m_output->noteChanged(); // the placeholder stays on the note line: it needs its room
        saveLabelPositions();
        setButtonBarVisible(m_commands->buttonBar()->isChecked());
        if (!m_engine->snapshot().message.isEmpty())
            m_note->setCaption(m_engine->snapshot().note);
    }
}

void TimerWindow::clearAdjustMarks() {
    for (AALabel* label : {m_title1, m_title2, m_readOut, m_stageName, m_note})
        label->setEffectTransparent(true);
}

void TimerWindow::selectForAdjust(int tag) {
    if (!adjusting())
        return;
    m_adjustTarget = tag;
    clearAdjustMarks();
    if (tag >= 1 && tag <= 5)
        static_cast<AALabel*>(adjustElement(tag))->setEffectTransparent(false);
}

QWidget* TimerWindow::adjustElement(int tag) const {
    switch (tag) {
    case 0:
        return const_cast<TimerWindow*>(this);
    case 1:
        return m_title1;
    case 2:
        return m_title2;
    case 3:
        return m_note;
    case 4:
        return m_stageName;
    case 5:
        return m_readOut;
    case 6:
        return m_picture;
    default:
        return nullptr;
    }
}

void TimerWindow::keyPressed(int key, Qt::KeyboardModifiers modifiers) {
    // "+" and "-" (main keyboard or keypad) add or take a minute while a run goes or pauses.
    if ((key == Qt::Key_Plus || key == Qt::Key_Minus) && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        m_engine->adjust(key == Qt::Key_Plus ? 60 : -60);
        return;
    }
    if (!adjusting() || (m_adjustTarget == 0 && m_showMode != ShowMode::CustomSize) ||
        !(modifiers & Qt::ControlModifier))
        return;
    QWidget* element = adjustElement(m_adjustTarget);
    if (!element)
        return;
    if (m_adjustTarget == 0 && m_showMode != ShowMode::CustomSize)
        return;

    // A centred title moves only up and down.
    bool horizontal = true;
    if (m_adjustTarget == 1)
        horizontal = !m_settings->titles().centerFirst;
    else if (m_adjustTarget == 2)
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

void TimerWindow::titleDoubleClicked(AALabel& title) {
    if (adjusting())
        centerHorizontally(title);
}

void TimerWindow::smartLayout() {
    const int W = width();
    const int H = height();
    // A read-out that fills the window shows the labels' sizes scaled to the window height.
    const bool fitting = m_output->fitting();
    m_output->holdNoteFits(true); // the note's placeholder is placed with the rest
    auto setSize = [&](AALabel* label, int points) {
        if (fitting) {
            m_output->showFileSize(*label, points);
            return;
        }
        QFont font = label->labelFont();
        font.setPointSize(points);
        label->setLabelFont(font);
    };
    m_title1->move(m_title1->x(), H / 14);
    setSize(m_title1, 60);
    m_title1->move(CenteredLeft(W, m_title1->width()), m_title1->y());
    m_title1->update();

    m_title2->move(m_title2->x(), m_title1->y() + (3 * m_title1->height()) / 2);
    setSize(m_title2, 60);
    m_title2->move(CenteredLeft(W, m_title2->width()), m_title2->y());
    m_title2->update();

    m_stageName->move(m_stageName->x(), m_title2->y() + (3 * m_title2->height()) / 2);
    setSize(m_stageName, 28);
    m_stageName->move(W / 10, m_stageName->y());

    m_readOut->move(m_readOut->x(), H * 19 / 50);
    setSize(m_readOut, 100);
    m_readOut->update();
    m_readOut->move(CenteredLeft(W, m_readOut->width()), m_readOut->y());

    m_note->setCaption(tr("提示文字"));
    m_note->move(m_stageName->x() + m_stageName->width() / 2, m_stageName->y() + 2 * m_stageName->height());
    setSize(m_note, m_output->storedSizeOf(*m_stageName));
    m_output->holdNoteFits(false);
    if (fitting) {
        // The read-out fills the room under the titles whatever the file holds, the note under it.
        LabelLayout smart;
        smart.title1Top = m_title1->y();
        smart.title2Top = m_title2->y();
        smart.stageTop = m_stageName->y();
        m_output->fitReadout(smart);
    }

    saveLabelPositions();
    // The placeholder never hides a message to the speaker outside adjust mode.
    if (!adjusting() && !m_engine->snapshot().message.isEmpty())
        m_note->setCaption(m_engine->snapshot().note);
}

void TimerWindow::saveLabelPositions() {
    LabelLayout layout;
    const auto place = [](QWidget* w, std::optional<int>& left, std::optional<int>& top) {
        left = w->x();
        top = w->y();
    };
    place(m_readOut, layout.readOutLeft, layout.readOutTop);
    place(m_title1, layout.title1Left, layout.title1Top);
    place(m_title2, layout.title2Left, layout.title2Top);
    place(m_note, layout.noteLeft, layout.noteTop);
    place(m_stageName, layout.stageLeft, layout.stageTop);
    place(m_picture, layout.pictureLeft, layout.pictureTop);
    Settings::LabelFontSizes sizes;
    const std::array<AALabel*, 5> sized = {m_title1, m_title2, m_readOut, m_note, m_stageName};
    for (std::size_t i = 0; i < sized.size(); ++i)
        if (sized[i] != m_readOut || !m_output->fitting()) // a fitted read-out keeps the size the file gives it
            sizes[i] = m_output->storedSizeOf(*sized[i]);
    const std::optional<QPoint> windowPlace =
        m_showMode == ShowMode::CustomSize ? std::optional<QPoint>(pos()) : std::nullopt;
    m_settings->saveLabelLayout(int(m_showMode), layout, sizes, windowPlace);
}

void TimerWindow::readOutPressed() {
    if (m_showMode != ShowMode::TimeOnly)
        return;
    // The time-only window follows the mouse until the button is released (see eventFilter).
    m_dragging = true;
    m_dragOffset = QCursor::pos() - pos();
}

bool TimerWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    if (event->type() == QEvent::KeyPress) {
        // A key unhandled by a child travels up to its parents; act on it once, where it was aimed.
        QWidget* focus = QApplication::focusWidget();
        if (watched == focus || (!focus && watched == this)) {
            auto* key = static_cast<QKeyEvent*>(event);
            guarded(this, [&] { keyPressed(key->key(), key->modifiers()); });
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
