#include "dialog_accessibility.h"

#include "color_panel.h"
#include "config_dialog.h"
#include "filename_edit.h"
#include "int_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The phase rows as the stage pages caption them, top to bottom.
const char* const kRowNames[7] = {"标准", "报警1", "报警2", "报警3", "报警4", "读秒", "超时"};

QString rowName(int row) {
    return QString::fromUtf8(kRowNames[row]);
}

void name(QWidget* w, const QString& text) {
    if (w)
        w->setAccessibleName(text);
}

// The edit and its browse button.
void nameFileEdit(FilenameEdit* edit, const QString& text) {
    name(edit, text);
    name(edit->lineEdit(), text);
    name(edit->browseButton(), text + QStringLiteral(" 浏览"));
}

// The label a form layout shows beside field, if field sits in one.
QString formLabelOf(QWidget* field) {
    QWidget* parent = field->parentWidget();
    auto* form = parent ? qobject_cast<QFormLayout*>(parent->layout()) : nullptr;
    auto* label = form ? qobject_cast<QLabel*>(form->labelForField(field)) : nullptr;
    return label ? label->text() : QString();
}

void nameEffectPage(Tfrm_Config& d) {
    const auto rows = d.phaseRows();
    for (int i = 0; i < 7; ++i) {
        const PhaseRowControls& r = rows[size_t(i)];
        const QString row = rowName(i) + QLatin1Char(' ');
        name(r.timeColor, row + QStringLiteral("时间字体前景"));
        name(r.back1, row + QStringLiteral("背景1"));
        name(r.back2, row + QStringLiteral("背景2"));
        name(r.flash, row + QStringLiteral("背景闪烁"));
        name(r.picture, row + QStringLiteral("显示图片"));
        nameFileEdit(r.pictureFile, row + QStringLiteral("背景图片"));
        nameFileEdit(r.sound, row + QStringLiteral("声音文件"));
    }
}

void nameTimePage(Tfrm_Config& d) {
    IntEdit* const hours[7] = {d.SE_H_ST, d.SE_H_A1, d.SE_H_A2, d.SE_H_A3, d.SE_H_A4, nullptr, nullptr};
    IntEdit* const minutes[7] = {d.SE_M_ST, d.SE_M_A1, d.SE_M_A2, d.Se_m_A3, d.Se_m_A4, d.Se_m_djs, nullptr};
    IntEdit* const seconds[7] = {d.SE_S_ST, d.Se_s_A1, d.Se_s_A2, d.Se_s_A3, d.Se_s_A4, d.Se_s_djs, nullptr};
    QCheckBox* const enables[7] = {nullptr, d.cb_a1, d.cb_a2, d.cb_a3, d.cb_a4, d.cb_djs, nullptr};
    QLineEdit* const notes[7] = {d.note_st, d.note_a1, d.note_a2, d.note_a3, d.note_a4, d.note_djs, d.note_over};
    for (int i = 0; i < 7; ++i) {
        const QString row = rowName(i) + QLatin1Char(' ');
        name(hours[i], row + QStringLiteral("时"));
        name(minutes[i], row + QStringLiteral("分"));
        name(seconds[i], row + QStringLiteral("秒"));
        name(enables[i], row + QStringLiteral("有效"));
        name(notes[i], row + QStringLiteral("提示文字"));
    }
    name(d.cb_groups, QStringLiteral("阶段选择"));
    name(d.edt_groups, QStringLiteral("阶段名称"));
}

void nameSystemAndDisplayPages(Tfrm_Config& d) {
    name(d.CBB_ShowType, QStringLiteral("显示方式"));
    name(d.edt_width, QStringLiteral("自定义大小 宽"));
    name(d.edt_height, QStringLiteral("自定义大小 高"));
    name(d.title1, QStringLiteral("顶端标题1"));
    name(d.title2, QStringLiteral("顶端标题2"));
    name(d.cb_Center_Title1, QStringLiteral("顶端标题1 居中"));
    name(d.cb_Center_Title2, QStringLiteral("顶端标题2 居中"));
}

} // namespace

void NameDialogControls(Tfrm_Config& d) {
    nameEffectPage(d);
    nameTimePage(d);
    nameSystemAndDisplayPages(d);
    // File edits in a form take their row's label, the browse button included.
    for (FilenameEdit* edit : d.findChildren<FilenameEdit*>()) {
        if (edit->lineEdit()->accessibleName().isEmpty()) {
            const QString label = formLabelOf(edit);
            if (!label.isEmpty())
                nameFileEdit(edit, label);
        }
    }
}
