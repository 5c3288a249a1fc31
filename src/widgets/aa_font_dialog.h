/*
 * Declares a dialog that edits a label's font, qint32 colour value and LabelEffect through widgets
 * on five pages, one per build*Page method; sample() returns the AALabel preview.
 */
#pragma once

#include "aa_label.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QSpinBox;
class ColorPanel;

// Chooses the font, the font colour and every text effect of an anti-aliased
// label, with a sample label that shows the choice at once. The texture
// picture is loaded from an image file.
class AAFontDialog : public QDialog {
    Q_OBJECT
public:
    explicit AAFontDialog(QWidget* parent = nullptr);

    QFont labelFont() const;
    void setLabelFont(const QFont& font);
    qint32 fontColor() const;
    void setFontColor(qint32 colorValue);
    LabelEffect effect() const;
    void setEffect(const LabelEffect& effect);

    AALabel* sample() const { return m_sample; }

private:
    QWidget* buildFontPage();
    QWidget* buildTextPage();
    QWidget* buildShadowPage();
    QWidget* buildGradientPage();
    QWidget* buildTexturePage();
    QSpinBox* spin(int min, int max);
    ColorPanel* colorPanel();
    void pickColor(ColorPanel* panel);
    void chooseTexture();
    void updateSample();

    bool m_loading = false;
    AALabel* m_sample = nullptr;
    QImage m_texture;
    QFont m_baseFont;
    bool m_familyChosen = false;

    QFontComboBox* m_family = nullptr;
    QSpinBox* m_size = nullptr;
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_italic = nullptr;
    QCheckBox* m_underline = nullptr;
    QCheckBox* m_strikeOut = nullptr;
    ColorPanel* m_color = nullptr;

    // AALabel clamps alpha, blur and spray to 0–100 before use, so values beyond that range change
    // nothing.
    QSpinBox* m_alpha = nullptr;
    QSpinBox* m_blur = nullptr;
    QSpinBox* m_noise = nullptr;
    QSpinBox* m_spray = nullptr;
    QSpinBox* m_angle = nullptr;
    QCheckBox* m_outline = nullptr;
    QCheckBox* m_horzMirror = nullptr;
    QCheckBox* m_vertMirror = nullptr;

    // AALabel clamps shadowAlpha and shadowBlur to 0–100 and scales the offsets by the device
    // pixel ratio.
    QCheckBox* m_shadow = nullptr;
    QSpinBox* m_shadowAlpha = nullptr;
    QSpinBox* m_shadowBlur = nullptr;
    ColorPanel* m_shadowColor = nullptr;
    QSpinBox* m_shadowOffsetX = nullptr;
    QSpinBox* m_shadowOffsetY = nullptr;

    QCheckBox* m_gradual = nullptr;
    ColorPanel* m_gradualStart = nullptr;
    ColorPanel* m_gradualEnd = nullptr;
    // AALabel reads gradualStyle 1–5 as distinct directions; styles 4 and 5 put the end colour at
    // both ends, and any other value runs left to right.
    QComboBox* m_gradualStyle = nullptr;

    QCheckBox* m_textureOn = nullptr;
    // AALabel stretches the picture for mode 1, centres it for 2, puts it at the text's top-left
    // for 3, and tiles it for any other value.
    QComboBox* m_textureMode = nullptr;
    QLabel* m_texturePreview = nullptr;
};
