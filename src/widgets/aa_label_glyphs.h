#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QString>

// What the masks of a glyph depend on besides the glyph and its font.
struct GlyphStyle {
    qreal outlineWidth = 0; // width of the outline's stroke; 0 fills the glyph
    int blurRadius = 0;
    bool shadow = false;
    int shadowRadius = 0;
    int shadowPercent = 100;

    bool operator==(const GlyphStyle&) const = default;
};

// The blurred coverage and the shadow of each glyph drawn, kept so that a new
// caption in the same font and effects only adds up the masks of its glyphs:
// a blur of a sum is the sum of the blurs, so the halos of neighbouring
// glyphs add up as they would in a blur of the whole text. The colours (a
// gradient across the whole text) are put on afterwards.
class GlyphMasks {
public:
    // Adds the masks of `text` in `font`, laid out as QPainterPath::addText
    // does, with the start of its base line at `baseline` of the mask: the
    // blurred coverage into `mask`, the shadow into `shadow` (if not null),
    // whose (0, 0) lies at -(its reach) of the mask. Masks are Format_Alpha8.
    void draw(const QString& text, const QFont& font, QPointF baseline, const GlyphStyle& style, QImage& mask,
              QImage* shadow);

    // Glyph pictures drawn since the masks were made (misses of the cache).
    int drawnGlyphs() const { return m_drawn; }

private:
    struct Key {
        QString font; // family, style and pixel size of the glyph's own font
        quint32 glyph = 0;
        int phaseX = 0; // where the glyph falls inside a pixel, in quarters
        int phaseY = 0;

        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) {
        return qHashMulti(seed, key.font, key.glyph, key.phaseX, key.phaseY);
    }

    struct Entry {
        QImage mask;   // blurred coverage
        QPoint offset; // of the mask's top-left from the glyph's whole-pixel origin
        QImage shadow; // blurred, at the same place as the mask, grown by the shadow's reach on every side
    };

    GlyphStyle m_style;
    QString m_font;
    QHash<Key, Entry> m_entries;
    int m_drawn = 0;
};
