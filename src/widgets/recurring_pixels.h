#pragma once

#include "aa_label_glyphs.h"

#include <QImage>
#include <QRect>

#include <list>
#include <vector>

// The composed pixels of areas of a picture that come back: a blinking
// separator shows the same colon over the same neighbours and background a
// second later, so its area is copied back instead of composed again. An
// area is known by where it lies, the glyphs that reach into it and a hash
// of the pixels it was composed over, so a changed background or a changed
// neighbour is never mistaken for the kept one.
class RecurringPixels {
public:
    struct Key {
        QRect area; // in the picture
        std::vector<GlyphMasks::Placement> glyphs;
        size_t ground = 0; // hash of the pixels under the area before composing

        bool operator==(const Key&) const = default;
    };

    // Writes the kept pixels of `key` into `target` (the area's size); false
    // when none are kept.
    bool restore(const Key& key, QImage& target);
    // The kept pixels of `key`, counted as restored, or null.
    const QImage* find(const Key& key);
    bool contains(const Key& key) const;
    // Keeps a copy of `pixels`, what `key`'s area composed to; the least
    // recently used entry goes when more are kept than `kMostKept`.
    void keep(Key key, const QImage& pixels);
    void clear() { m_entries.clear(); }

    int size() const { return int(m_entries.size()); }
    int restored() const { return m_restored; }

    // Both separators of a read-out in both states (about 2 MB each at 4K).
    static constexpr int kMostKept = 4;

private:
    struct Entry {
        Key key;
        QImage pixels;
    };
    std::list<Entry> m_entries; // most recently used first
    int m_restored = 0;
};

// A hash of the pixels of `image` (32 bits each), row by row.
size_t pixelsHash(const QImage& image);
