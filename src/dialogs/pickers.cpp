// Colour, font, file and sound pickers, the column presets and the style previews.
#include "aa_label.h"
#include "color_panel.h"
#include "config_dialog.h"
#include "config_host.h"
#include "dialog_hooks.h"
#include "filename_edit.h"
#include "platform_color.h"
#include "test_sound.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

// Forwards to PickPanelColor, so a double click on any colour panel runs the same picker and
// preview logic.
void Tfrm_Config::color_st1DblClick(ColorPanel* panel) {
    PickPanelColor(panel);
}

// Seeds the colour dialog with the panel's current colour; on cancel nothing changes. The panel's
// tag picks what else follows: tag 3 also sets the font colour of the label that
// btn_font_timelabel edits, and tags 11..18 and 21..28 are gradient ends paired ten apart, so both
// ends reach the preview. Example: picking tag 13 previews the new start colour, then finds the
// panel tagged 23 and previews its colour as the stop.
void Tfrm_Config::PickPanelColor(ColorPanel* panel) {
    // The settings dialog stays visible while the colour dialog is open.
    const std::optional<QColor> chosen = pickColor(this, colorFromValue(panel->color()));
    if (!chosen)
        return;
    const qint32 value = valueFromColor(*chosen);
    panel->setColor(value);
    const int tag = panel->tag();
    if (tag == 3) {
        m_host.lbl().setFontColor(value);
    } else if (tag >= 11 && tag <= 18) {
        m_host.previewGradientStartColor(value);
        for (ColorPanel* other : findChildren<ColorPanel*>())
            if (other->tag() == tag + 10)
                m_host.previewGradientStopColor(other->color());
    } else if (tag >= 21 && tag <= 28) {
        m_host.previewGradientStopColor(value);
        for (ColorPanel* other : findChildren<ColorPanel*>())
            if (other->tag() == tag - 10)
                m_host.previewGradientStartColor(other->color());
    }
}

// Copies the colour of C_time_st onto the six panels listed, so one double click sets them all to
// the start row's colour.
void Tfrm_Config::Label28DblClick() {
    for (ColorPanel* panel : {c_time_a1, c_time_a2, c_time_a3, c_time_a4, c_time_djs, c_time_over})
        panel->setColor(C_time_st->color());
}

// Makes each phase row's second back colour equal to its first.
void Tfrm_Config::lbl15DblClick() {
    for (const PhaseRowControls& row : phaseRows())
        row.back2->setColor(row.back1->color());
}

// Clears the picture file of every phase row at once; lbl10DblClick below does the same for the
// sound files.
void Tfrm_Config::lbl6DblClick() {
    for (const PhaseRowControls& row : phaseRows())
        row.pictureFile->setFileName(QString());
}

void Tfrm_Config::lbl10DblClick() {
    for (const PhaseRowControls& row : phaseRows())
        row.sound->setFileName(QString());
}

// The tag is a phase slot; when soundEditOfSlot finds no edit for it, an empty file name goes to
// TestSound. A successful play shows nothing; each of the two failures shows its own warning.
void Tfrm_Config::N_StartClick(int tag) {
    const FilenameEdit* edit = soundEditOfSlot(tag);
    const QString fileName = edit ? edit->fileName() : QString();
    const QString caption = QString::fromUtf8(test_sound_text::caption);
    // The boxes have no owner window, as the sound test always had.
    switch (TestSound(m_host.soundPlayer(), fileName)) {
    case TestSoundResult::Played:
        break;
    case TestSoundResult::FileMissing:
        ShowMessageBox(nullptr, caption, QString::fromUtf8(test_sound_text::fileMissing), MessageIcon::Warning);
        break;
    case TestSoundResult::PlayError:
        ShowMessageBox(nullptr, caption, QString::fromUtf8(test_sound_text::playError), MessageIcon::Warning);
        break;
    }
}

// Hides the dialog before a file dialog only while it stays on top; filename_GIFAfterDialog shows
// it again.
void Tfrm_Config::FilenameEdt_bmp_stBeforeDialog() {
    if (staysOnTop())
        hide();
}

void Tfrm_Config::filename_GIFBeforeDialog() {
    FilenameEdt_bmp_stBeforeDialog();
}

// Shows the dialog again only if it was not closed while the file dialog was open.
void Tfrm_Config::filename_GIFAfterDialog() {
    if (!m_closed)
        show();
}

// The label's current font, colour and effect seed the picker; on cancel the label keeps all
// three. The dialog is hidden and shown again around the picker by the same rules as for the file
// dialogs.
void Tfrm_Config::pickLabelFont(AALabel& label) {
    if (staysOnTop())
        hide();
    const LabelFontChoice current{label.labelFont(), label.fontColor(), label.effect()};
    if (const std::optional<LabelFontChoice> chosen = ::pickLabelFont(this, current)) {
        label.setEffect(chosen->effect);
        label.setLabelFont(chosen->font);
        label.setFontColor(chosen->fontColor);
    }
    if (!m_closed)
        show();
}

void Tfrm_Config::btn_font_1Click() {
    pickLabelFont(m_host.title1());
}

void Tfrm_Config::btn_font_top2Click() {
    pickLabelFont(m_host.Title2());
}

void Tfrm_Config::btn_font_timelabelClick() {
    pickLabelFont(m_host.lbl());
}

// The sample caption is set before the picker opens and is left on the note line afterwards; the
// second hide inside pickLabelFont is then a no-op.
void Tfrm_Config::FlatButton_textfontClick() {
    if (staysOnTop())
        hide();
    // A sample on the note line while its font is chosen.
    m_host.lblnote().setCaption(QStringLiteral("提示文字"));
    pickLabelFont(m_host.lblnote());
}

void Tfrm_Config::btn_font_groupClick() {
    pickLabelFont(m_host.lblGroup());
}

// An index of -1 means no selection, and no preview is asked for.
void Tfrm_Config::cb_color_styleChange() {
    if (cb_color_style->currentIndex() >= 0)
        m_host.previewColorStyle(cb_color_style->currentIndex());
}

void Tfrm_Config::cb_image_styleChange() {
    if (cb_image_style->currentIndex() >= 0)
        m_host.previewImageStyle(cb_image_style->currentIndex());
}

// Checks both RB_mini and cb_CanMinimaze in one click.
void Tfrm_Config::btn_pptClick() {
    RB_mini->setChecked(true);
    cb_CanMinimaze->setChecked(true);
}
