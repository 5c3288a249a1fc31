#pragma once

#include "ground_cover.h"

#include <QFont>
#include <QImage>
#include <QWidget>

#include <memory>

class QPainter;

// The text effects of an anti-aliased label, with the defaults a new label has.
// Colours are stored colour values (0x00BBGGRR, or 0xFF0000nn for a system colour).
struct LabelEffect {
    int alpha = 100; // opacity of the text, percent
    int blur = 0;    // 0..100
    int noise = 0;   // 0..255
    int spray = 0;   // 0..100
    int angle = 0;   // degrees, -360..360
    bool outline = false;
    bool horzMirror = false;
    bool vertMirror = false;
    bool shadow = false;
    int shadowAlpha = 70;
    int shadowBlur = 80;
    qint32 shadowColor = 0x444444;
    int shadowOffsetX = 2;
    int shadowOffsetY = 2;
    bool gradual = false;
    qint32 gradualStartColor = 0xFFFFFF;
    qint32 gradualEndColor = 0;
    int gradualStyle = 0; // 0 left→right, 1 right→left, 2 top→bottom, 3 bottom→top, 4 centre→sides, 5 centre→top/bottom
    bool texture = false;
    int textureMode = 0;   // 0 tiled, 1 stretched, 2 centred, 3 normal
    QImage texturePicture; // may be null

    bool operator==(const LabelEffect&) const = default;
};

// A label that draws its caption anti-aliased with the effects above and sizes
// itself to its text and effects. With the effect transparency switched off it
// paints an opaque button-face coloured back behind the text (the adjust-mode
// selection mark). Its accessible name follows the caption.
//
// Drawing is cached: a change of caption, font or effect only lays the text out
// (so width() and height() are right at once); the picture is drawn at the next
// paint and kept, together with the last few other captions drawn, so that the
// blinking separator of the read-out costs a blit per repaint. A picture too
// large to keep (a read-out filling a 4K screen) is composed from the kept
// glyph masks into each repainted area instead; areas of it that come back
// (the blinking separator) are copied from an earlier paint, and the
// background leaves them out.
class AALabel : public QWidget, public GroundCover {
    Q_OBJECT
public:
    explicit AALabel(QWidget* parent = nullptr);
    ~AALabel() override;

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    // Font of the text; its point size is the stored "FontSize".
    QFont labelFont() const { return m_font; }
    void setLabelFont(const QFont& font);

    qint32 fontColor() const { return m_fontColor; }
    void setFontColor(qint32 colorValue);

    const LabelEffect& effect() const { return m_effect; }
    void setEffect(const LabelEffect& effect);

    bool effectTransparent() const { return m_transparent; }
    void setEffectTransparent(bool on);

    // Alignment of the text inside the box (the read-out is right-justified).
    void setTextAlignment(Qt::Alignment alignment);
    Qt::Alignment textAlignment() const { return m_alignment; }

    // Lays each blank out as wide as `c` (null: as a blank), so that a
    // blinking separator leaves the other characters where they are.
    void setBlankWidthOf(QChar c);

    // Makes the box as tall as the font's digits and a time's signs (and
    // whatever the text draws beyond them) rather than the font's whole
    // line: a CJK font's line is far taller than its digits, and a read-out
    // fitted to a screen is a row of digits.
    void setHugsDigits(bool on);
    bool hugsDigits() const { return m_hugsDigits; }

    // Tag of the window design, used by the adjust mode to tell the labels apart.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Hint text and whether it is shown on hover.
    void setHintText(const QString& text);
    QString hintText() const { return m_hint; }
    void setShowHint(bool on);
    bool showHint() const { return m_showHint; }

    QSize sizeHint() const override;
    // Where the text itself lies in the label: its glyphs and their advance, without the room its
    // blur, spray and shadow take around it (for an unturned text).
    QRect textRect() const;
    // Where the glyphs draw (their ink, without the room of their advance beside them).
    QRect inkRect() const;

    // How many times this label has drawn a picture (cache misses); for tests
    // and the benchmark.
    int renderCount() const { return m_renderCount; }
    // How many of those pictures were drawn whole rather than by changing the
    // glyphs that differ from another caption's picture.
    int wholeRenderCount() const { return m_wholeRenderCount; }
    // How many areas of a picture composed on the screen were copied back
    // from an earlier paint instead of composed (the blinking separator).
    int restoredAreaCount() const;

    // The picture of the current caption and effects, drawn if not cached yet.
    QImage renderedImage();

    QRegion coverGround(const Ground& ground) override;

signals:
    void clicked();
    void doubleClicked();
    void leftButtonPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void contentChanged();
    // Where the picture's top-left lies in the label, by the alignment.
    QPoint imageOrigin() const;
    void paintComposed(QPainter& p, const QRegion& region);
    void updateToolTip();

    QString m_caption;
    QFont m_font;
    qint32 m_fontColor = 0;
    LabelEffect m_effect;
    bool m_transparent = true;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QChar m_blankWidthOf;
    bool m_hugsDigits = false;
    int m_tag = 0;
    QString m_hint;
    bool m_showHint = false;
    int m_renderCount = 0;
    int m_wholeRenderCount = 0;
    bool m_afterDoubleClick = false;
    struct Cache;
    std::unique_ptr<Cache> m_cache; // rendered images, rebuilt only when something drawn changes
};
