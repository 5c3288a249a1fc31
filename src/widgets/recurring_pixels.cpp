/*
 * Keeps a few composed areas in a most-recently-used list, keyed by place, glyphs and background
 * hash. Each lookup scans the list in order. find and restore move a hit to the front and count it
 * as restored. keep inserts at the front and drops from the back.
 */
#include "recurring_pixels.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstring>

const QImage* RecurringPixels::find(const Key& key) {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.key == key; });
    if (found == m_entries.end())
        return nullptr;
    // splice moves the node without copying its image; the returned pointer stays valid until keep
    // or clear erases the entry.
    m_entries.splice(m_entries.begin(), m_entries, found);
    ++m_restored;
    return &m_entries.front().pixels;
}

bool RecurringPixels::contains(const Key& key) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.key == key; });
}

bool RecurringPixels::restore(const Key& key, QImage& target) {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.key == key; });
    // A size or format mismatch refuses the copy and is not counted as restored.
    if (found == m_entries.end() || found->pixels.size() != target.size() ||
        found->pixels.format() != target.format())
        return false;
    const QImage* kept = find(key);
    // Each row copies width × 4 bytes, which the checks above make equal for both images.
    const auto rowBytes = size_t(kept->width()) * 4;
    for (int y = 0; y < kept->height(); ++y)
        std::memcpy(target.scanLine(y), kept->constScanLine(y), rowBytes);
    return true;
}

void RecurringPixels::keep(Key key, const QImage& pixels) {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.key == key; });
    // A repeated key replaces its old entry, so each key appears at most once.
    if (found != m_entries.end())
        m_entries.erase(found);
    // A deep copy: `pixels` may share the screen's.
    m_entries.push_front({std::move(key), pixels.copy()});
    // A fifth distinct key drops the least recently used one.
    if (int(m_entries.size()) > kMostKept)
        m_entries.pop_back();
}

size_t pixelsHash(const QImage& image) {
    // A seed other than 0 lets Qt take its fastest hash (AES instructions).
    size_t h = 0x9e3779b97f4a7c15u;
    const auto rowBytes = size_t(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        h = qHashBits(image.constScanLine(y), rowBytes, h | 1);
    return h;
}
