#pragma once

#include <QString>

#include <functional>

class QWidget;

enum class MessageIcon { None, Information, Warning, Critical };

// The program's modal message boxes, with an OK button. Tests install a hook
// that records the message instead of showing a box that would wait for a click.
void ShowMessageBox(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon);

using MessageHook = std::function<void(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon)>;
void SetMessageHook(MessageHook hook);
