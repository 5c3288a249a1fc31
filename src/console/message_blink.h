#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

// Makes the speaker's message catch the eye: while on and a message is
// shown, the stage's note line (where the message stands) disappears and
// comes back every kIntervalMs. Only the view blinks; the run and its message
// stay as they are. Off, or without a message, the line stays as it was.
class MessageBlink : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 500;

    explicit MessageBlink(QWidget& noteLine, QObject* parent = nullptr);
    ~MessageBlink() override;

    void setOn(bool on);
    bool isOn() const { return m_on; }
    // The message now shown, empty for none.
    void setMessage(const QString& message);
    // One step of the blink (the timer's; tests call it).
    void toggle();

private:
    void update();
    void restore();

    QPointer<QWidget> m_line;
    QTimer m_timer;
    bool m_on = false;
    bool m_hasMessage = false;
    bool m_hidden = false; // the blink has hidden the line
};
