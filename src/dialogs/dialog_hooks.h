#pragma once

#include "aa_label.h"

#include "message_box.h"

#include <QString>

#include <functional>
#include <optional>

// The colour and font dialogs the settings dialog opens, behind replaceable
// functions so that tests answer them instead of a user. An empty member means
// the real dialog. Message boxes go through ShowMessageBox and its hook.
struct LabelFontChoice {
    QFont font;
    qint32 fontColor = 0;
    LabelEffect effect;
};

struct DialogHooks {
    // The chosen colour, or nothing when cancelled.
    std::function<std::optional<QColor>(QWidget* parent, const QColor& initial)> pickColor;
    // The confirmed font and effect, or nothing when cancelled.
    std::function<std::optional<LabelFontChoice>(QWidget* parent, const LabelFontChoice& initial)> pickFont;
};

DialogHooks& dialogHooks();

// The caption of the simple message box and of the error display.
inline const QString kAppTitle = QStringLiteral("Horavox");

// The simple message box: the program's title as caption, no icon.
inline void ShowMessage(QWidget* parent, const QString& text) {
    ShowMessageBox(parent, kAppTitle, text, MessageIcon::None);
}
std::optional<QColor> pickColor(QWidget* parent, const QColor& initial);
std::optional<LabelFontChoice> pickLabelFont(QWidget* parent, const LabelFontChoice& initial);

// Runs one write of the dialog; a write the file system refuses (or a label
// picture that cannot be stored) is shown in a box over parent and gives false.
bool WriteOrShowError(QWidget* parent, const std::function<void()>& write);
