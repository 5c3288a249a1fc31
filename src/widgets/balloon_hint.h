#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPainterPath;
class QToolButton;

// A small frameless note with a header, a text and a close button that points
// at a widget and hides itself after a given time. It never takes the focus,
// so a running presentation keeps the keyboard. Its accessible name is the
// header and the text, one line each.
class BalloonHint : public QWidget {
    Q_OBJECT
public:
    explicit BalloonHint(QWidget* parent = nullptr);

    // Shows the note pointing at target (at the screen's centre without one)
    // and hides it after msecs; a second call replaces the first.
    void showAt(QWidget* target, const QString& header, const QString& text, int msecs);
    void cancel();

    QString header() const;
    QString text() const;
    // The time left before the note hides itself, -1 when it is not shown.
    int remainingTime() const;

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void place();
    QPainterPath outline() const;

    QLabel* m_header = nullptr;
    QLabel* m_text = nullptr;
    QToolButton* m_close = nullptr;
    QTimer m_hideTimer;
    QPointer<QWidget> m_target;
    bool m_tailUp = true; // the tail on the top edge, pointing up at the target
    int m_tailX = 30;     // the tail's tip, in the note's coordinates
};
