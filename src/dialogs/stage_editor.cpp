// The stage editor: choosing, saving and deleting stages, and the minute bounds.
#include "config_dialog.h"
#include "dialog_hooks.h"
#include "settings.h"
#include "int_edit.h"
#include "settings_transfer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

void Tfrm_Config::cb_groupsChange() {
    if (cb_groups->currentIndex() < 0)
        return;
    LoadStageIntoDialog(*this, QString::number(cb_groups->currentIndex() + 1));
}

void Tfrm_Config::saveShownStage() {
    // Only an empty name is filled in; blanks are a name the user chose.
    if (edt_groups->text().isEmpty())
        edt_groups->setText(QStringLiteral("阶段") + cb_groups->currentText());
    SaveStageFromDialog(*this, QString::number(cb_groups->currentIndex() + 1));
}

void Tfrm_Config::btn_saveGroupsClick() {
    guardedWrite([this] {
        Settings::Batch batch(m_settings);
        saveShownStage();
        batch.commit();
    });
}

void Tfrm_Config::btn1Click() {
    if (cb_groups->currentIndex() == 0) {
        ShowMessage(this, QStringLiteral("阶段1不允许删除！"));
        return;
    }
    const QString group = cb_groups->currentText();
    const bool deleted = guardedWrite(
        [&] { m_settings.forgetStageName(group.toInt()); });
    if (!deleted)
        return;
    ShowMessage(this, QStringLiteral("已删除阶段") + group);
    {
        const QSignalBlocker blocker(cb_groups);
        cb_groups->setCurrentIndex(0);
    }
    cb_groupsChange();
}

void Tfrm_Config::lbl8DblClick() {
    for (QLineEdit* note : {note_st, note_a1, note_a2, note_a3, note_a4, note_djs, note_over})
        note->clear();
}

void Tfrm_Config::SE_M_STExit() {
    for (IntEdit* edit : {Se_m_djs, SE_M_A1, SE_M_A2, Se_m_A3, Se_m_A4})
        edit->setMaxValue(SE_M_ST->value());
}

void Tfrm_Config::SE_M_A1Exit() {
    SE_M_A2->setMinValue(SE_M_A1->value());
}

void Tfrm_Config::SE_M_A2Exit() {
    Se_m_A3->setMinValue(SE_M_A2->value());
}

void Tfrm_Config::Se_m_A3Exit() {
    Se_m_A4->setMinValue(Se_m_A3->value());
}
