#pragma once

#include "aa_label.h"

#include <QMessageBox>
#include <QString>

#include <functional>
#include <optional>

// The modal boxes the settings dialog opens, behind replaceable functions so
// that tests answer them instead of a user. An empty member means the real box.
struct LabelFontChoice {
    QFont font;
    qint32 fontColor = 0;
    LabelEffect effect;
};

struct DialogHooks {
    std::function<void(QWidget* parent, const QString& caption, const QString& text, QMessageBox::Icon icon)>
        messageBox;
    // The chosen colour, or nothing when cancelled.
    std::function<std::optional<QColor>(QWidget* parent, const QColor& initial)> pickColor;
    // The confirmed font and effect, or nothing when cancelled.
    std::function<std::optional<LabelFontChoice>(QWidget* parent, const LabelFontChoice& initial)> pickFont;
};

DialogHooks& dialogHooks();

// The caption of the simple message box and of the error display.
inline const QString kAppTitle = QStringLiteral("Horavox");

// A message box with an OK button.
void showMessage(QWidget* parent, const QString& caption, const QString& text,
                 QMessageBox::Icon icon = QMessageBox::NoIcon);
// The simple message box: the program's title as caption, no icon.
inline void ShowMessage(QWidget* parent, const QString& text) {
    showMessage(parent, kAppTitle, text);
}
std::optional<QColor> pickColor(QWidget* parent, const QColor& initial);
std::optional<LabelFontChoice> pickLabelFont(QWidget* parent, const LabelFontChoice& initial);
