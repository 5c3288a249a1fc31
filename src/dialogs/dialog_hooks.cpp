#include "dialog_hooks.h"

#include "aa_font_dialog.h"
#include "label_font.h"
#include "settings_error.h"

#include <QColorDialog>

DialogHooks& dialogHooks() {
    static DialogHooks hooks;
    return hooks;
}

std::optional<QColor> pickColor(QWidget* parent, const QColor& initial) {
    if (dialogHooks().pickColor)
        return dialogHooks().pickColor(parent, initial);
    const QColor chosen = QColorDialog::getColor(initial, parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<LabelFontChoice> pickLabelFont(QWidget* parent, const LabelFontChoice& initial) {
    if (dialogHooks().pickFont)
        return dialogHooks().pickFont(parent, initial);
    AAFontDialog dialog(parent);
    dialog.setEffect(initial.effect);
    dialog.setLabelFont(initial.font);
    dialog.setFontColor(initial.fontColor);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return LabelFontChoice{dialog.labelFont(), dialog.fontColor(), dialog.effect()};
}

bool WriteOrShowError(QWidget* parent, const std::function<void()>& write) {
    try {
        write();
        return true;
    } catch (const IniWriteError& error) {
        ShowMessageBox(parent, kAppTitle, QString::fromUtf8(error.what()), MessageIcon::Critical);
    } catch (const LabelPictureError& error) {
        ShowMessageBox(parent, kAppTitle, QString::fromUtf8(error.what()), MessageIcon::Critical);
    }
    return false;
}
