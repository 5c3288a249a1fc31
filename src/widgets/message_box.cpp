/*
 * Shows modal message boxes with an OK button, or passes each message to a hook when one is set.
 * The hook lives in a function-local static, and setting an empty function brings the real boxes
 * back.
 */
#include "message_box.h"

#include <QMessageBox>

namespace {
MessageHook& hook() {
    static MessageHook h;
    return h;
}
} // namespace

void SetMessageHook(MessageHook h) {
    hook() = std::move(h);
}

void ShowMessageBox(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) {
    if (hook()) {
        hook()(parent, caption, text, icon);
        return;
    }
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
    case MessageIcon::None:
        break;
    case MessageIcon::Information:
        qicon = QMessageBox::Information;
        break;
    case MessageIcon::Warning:
        qicon = QMessageBox::Warning;
        break;
    case MessageIcon::Critical:
        qicon = QMessageBox::Critical;
        break;
    }
    QMessageBox box(qicon, caption, text, QMessageBox::Ok, parent);
    // exec() blocks until the box is closed.
    box.exec();
}
