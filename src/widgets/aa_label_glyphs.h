#pragma once

#include "run_length_mask.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <array>
#include <utility>
#include <vector>

// One glyph of a laid-out text: which face, which glyph, and where its origin
// lies from the start of the text's base line.
struct PlacedGlyph {
    int face = 0; // index into GlyphOutlines' faces
    quint32 index = 0;
    QPointF origin;

    bool operator==(const PlacedGlyph&) const = default;
};

// The outlines of the glyphs of one font, kept while the font stays the same,
// so that a new caption lays itself out without building outlines again. A
// bold font whose face has no bold weight (WenQuanYi Micro Hei) gets its
// outlines emboldened, as the desktop's text rendering does.
class GlyphOutlines {
public:
    // Lays the text out as QPainterPath::addText does.
    QList<PlacedGlyph> layout(const QString& text, const QFont& font);
    // The text's advance as QFontMetricsF::horizontalAdvance gives it.
    qreal advance(const QString& text, const QFont& font);

    // The glyph's outline with its origin at (0, 0).
    const QPainterPath& path(const PlacedGlyph& glyph);
    // The bounds of that outline, grown by half of a stroke of `outlineWidth`.
    QRectF bounds(const PlacedGlyph& glyph, qreal outlineWidth);

    // A name of the glyph's face, its size and style.
    const QString& faceKey(int face) const { return m_faces[face].key; }

    // Outlines built since the font was set (misses of the cache).
    int builtOutlines() const { return m_built; }
    // Texts shaped by the font (layouts and advances not found among the recent ones).
    int shapedTexts() const { return m_shaped; }
    // Changes when the font changes: glyphs laid out in another generation
    // may number their faces differently.
    int generation() const { return m_generation; }

private:
    struct Face {
        QRawFont raw;
        QString key;
        qreal embolden = 0; // width of the stroke added around each outline, 0 for none
    };
    struct Outline {
        QPainterPath path;
        QRectF bounds;
    };
    // The results for the last few texts: a blinking separator asks again
    // for the text with the colon, to put the blank's glyphs in its places.
    template <typename T>
    class RecentTexts {
    public:
        const T* find(const QString& text) const {
            for (const auto& [key, value] : m_entries)
                if (key == text)
                    return &value;
            return nullptr;
        }
        const T& add(const QString& text, T value) {
            auto& entry = m_entries[m_next];
            m_next = (m_next + 1) % m_entries.size();
            entry = {text, std::move(value)};
            return entry.second;
        }
        void clear() { m_entries = {}; }

    private:
        std::array<std::pair<QString, T>, 4> m_entries;
        std::size_t m_next = 0;
    };

    int faceOf(const QRawFont& raw, const QFont& font);
    Outline& outline(const PlacedGlyph& glyph);
    // Forgets what belonged to another font.
    void useFont(const QFont& font);

    QString m_font;
    RecentTexts<QList<PlacedGlyph>> m_layouts;
    RecentTexts<qreal> m_advances;
    int m_shaped = 0;
    std::vector<Face> m_faces;
    QHash<quint64, Outline> m_outlines; // by face << 32 | glyph
    int m_built = 0;
    int m_generation = 0;
};

// What the masks of a glyph depend on besides the glyph and its font.
struct GlyphStyle {
    qreal outlineWidth = 0; // width of the outline's stroke; 0 fills the glyph
    int blurRadius = 0;
    bool shadow = false;
    int shadowRadius = 0;
    int shadowPercent = 100;
    // The places between two pixels a glyph is drawn at: a quarter pixel
    // matters to small text, nothing to a glyph hundreds of pixels tall,
    // whose masks would be kept four times over.
    int phases = 4;

    bool operator==(const GlyphStyle&) const = default;
};

// The blurred coverage and the shadow of each glyph drawn, kept so that a new
// caption in the same font and effects only adds up the masks of its glyphs:
// a blur of a sum is the sum of the blurs, so the halos of neighbouring
// glyphs add up as they would in a blur of the whole text. The colours (a
// gradient across the whole text) are put on afterwards.
class GlyphMasks {
public:
    // Where a glyph's masks lie: its blurred coverage in mask coordinates, its
    // shadow in shadow coordinates (whose (0, 0) lies at -(its reach) of the
    // mask). Two equal placements add the same pixels.
    struct Placement {
        QString face;
        quint32 glyph = 0;
        int phaseX = 0; // where the glyph falls inside a pixel, in quarters
        int phaseY = 0;
        QRect mask;   // empty for a glyph without ink (a space)
        QRect shadow; // where the shadow is not transparent; empty without a shadow

        bool operator==(const Placement&) const = default;
    };

    // The placements of the glyphs with the start of the text's base line at
    // `baseline` of the mask, drawing the masks of glyphs not seen before.
    std::vector<Placement> place(const QList<PlacedGlyph>& glyphs, GlyphOutlines& outlines, QPointF baseline,
                                 const GlyphStyle& style);

    // Adds the placed masks into `mask` (Format_Alpha8), whose (0, 0) lies at
    // `maskOrigin` of the mask coordinates, and their shadows into `shadow`
    // (if not null) at `shadowOrigin` of the shadow coordinates. Pixels
    // outside the images are left out; saturating sums do not depend on the
    // order in which the glyphs are added.
    void add(const std::vector<Placement>& placements, QImage& mask, QPoint maskOrigin, QImage* shadow,
             QPoint shadowOrigin) const;

    // Lays out and adds `text` in `font` in one step, the whole masks at (0, 0).
    void draw(const QString& text, const QFont& font, QPointF baseline, const GlyphStyle& style, QImage& mask,
              QImage* shadow);

    // Glyph pictures drawn since the masks were made (misses of the cache).
    int drawnGlyphs() const { return m_drawn; }

private:
    struct Key {
        QString face;
        quint32 glyph = 0;
        int phaseX = 0;
        int phaseY = 0;

        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) {
        return qHashMulti(seed, key.face, key.glyph, key.phaseX, key.phaseY);
    }

    struct Entry {
        RunLengthMask mask;   // blurred coverage
        QPoint offset;        // of the mask's top-left from the glyph's whole-pixel origin
        RunLengthMask shadow; // blurred, cut down to where it is not transparent
        QPoint shadowOffset; // of that part in the mask's place grown by the shadow's reach
    };

    // Keeps of the glyph's `shadow` only the part that is not transparent.
    static void cropShadow(Entry& entry, const QImage& shadow);

    void reset(const GlyphStyle& style);

    GlyphStyle m_style;
    QHash<Key, Entry> m_entries;
    qint64 m_bytes = 0;
    int m_drawn = 0;
    GlyphOutlines m_ownOutlines; // for draw()
};
