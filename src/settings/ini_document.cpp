#include "ini_document.h"

#include "gb18030.h"
#include "ini_value.h"

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

QString foldName(QByteArrayView name) {
    return decodeGb18030(trimIniBlanks(name)).toCaseFolded();
}

QString foldName(const QString& name) {
    return name.trimmed().toCaseFolded();
}

// "[name]" gives name; any other line gives nothing.
std::optional<QByteArrayView> sectionNameOf(QByteArrayView line) {
    const QByteArrayView text = trimIniBlanks(line);
    if (!text.startsWith('['))
        return std::nullopt;
    const qsizetype close = indexOfAsciiChar(text, ']');
    if (close < 0)
        return std::nullopt;
    return text.sliced(1, close - 1);
}

bool isComment(QByteArrayView line) {
    const QByteArrayView text = trimIniBlanks(line);
    return text.startsWith(';') || text.startsWith('#');
}

// Position of the "=" of a key line, or -1 for a line that holds no key.
qsizetype equalsOf(QByteArrayView line) {
    if (isComment(line))
        return -1;
    const qsizetype equals = line.indexOf('=');
    if (equals <= 0 || trimIniBlanks(line.first(equals)).isEmpty())
        return -1;
    return equals;
}

// Where a new value goes on a key line: after the "=" and the blanks that follow it.
qsizetype valueStartOf(QByteArrayView line) {
    qsizetype pos = equalsOf(line) + 1;
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
    return pos;
}

// Keeps a value or a name on its own line.
QByteArray singleLine(QByteArray bytes) {
    bytes.replace('\r', ' ');
    bytes.replace('\n', ' ');
    return bytes;
}

QByteArray sectionLine(const QString& section) {
    return '[' + singleLine(encodeGb18030(section)) + ']';
}

QByteArray keyLine(const QString& key, const QByteArray& value) {
    return singleLine(encodeGb18030(key)) + '=' + singleLine(value);
}

} // namespace

QByteArray IniDocument::newSectionLines(const QString& section, const QString& key, const QByteArray& value) {
    return sectionLine(section) + "\r\n" + keyLine(key, value) + "\r\n";
}

IniDocument IniDocument::parse(QByteArrayView bytes) {
    IniDocument doc;
    if (bytes.startsWith(kUtf8Bom)) {
        doc.m_bom = kUtf8Bom;
        bytes = bytes.sliced(kUtf8Bom.size());
    }
    doc.m_lines.reserve(size_t(bytes.count('\n')) + 1);
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        if (end > start && bytes[end - 1] == '\r')
            --end;
        doc.m_lines.push_back(bytes.sliced(start, end - start).toByteArray());
        start = next;
    }
    doc.reindex();
    return doc;
}

void IniDocument::reindex() {
    m_sections.clear();
    m_sectionByName.clear();
    qsizetype current = -1;
    bool firstBlock = false; // new keys go to the end of a section's first block
    for (qsizetype i = 0; i < qsizetype(m_lines.size()); ++i) {
        const QByteArray& line = m_lines[i];
        if (const auto name = sectionNameOf(line)) {
            const QString folded = foldName(*name);
            const auto it = m_sectionByName.constFind(folded);
            firstBlock = it == m_sectionByName.cend();
            if (firstBlock) {
                current = qsizetype(m_sections.size());
                m_sectionByName.insert(folded, current);
                m_sections.push_back(Section{i, i, {}});
            } else {
                current = *it;
            }
            continue;
        }
        const qsizetype equals = equalsOf(line);
        if (current < 0 || equals < 0)
            continue; // keys before any section are not read
        Section& section = m_sections[current];
        const QString key = foldName(QByteArrayView(line).first(equals));
        if (!section.keys.contains(key))
            section.keys.insert(key, i);
        if (firstBlock)
            section.last = i;
    }
}

const IniDocument::Section* IniDocument::findSection(const QString& section) const {
    const auto it = m_sectionByName.constFind(foldName(section));
    return it == m_sectionByName.cend() ? nullptr : &m_sections[*it];
}

std::optional<QByteArray> IniDocument::rawValue(const QString& section, const QString& key) const {
    const Section* found = findSection(section);
    if (!found)
        return std::nullopt;
    const auto it = found->keys.constFind(foldName(key));
    if (it == found->keys.cend())
        return std::nullopt;
    const QByteArray& line = m_lines[*it];
    return line.sliced(equalsOf(line) + 1);
}

bool IniDocument::setValue(const QString& section, const QString& key, const QByteArray& value) {
    const QByteArray clean = singleLine(value);
    const Section* found = findSection(section);
    if (found) {
        const auto it = found->keys.constFind(foldName(key));
        if (it != found->keys.cend()) {
            QByteArray& line = m_lines[*it];
            const qsizetype start = valueStartOf(line);
            if (line.sliced(start) == clean)
                return false;
            line = line.first(start) + clean;
            return true;
        }
    }
    if (found) {
        m_lines.insert(m_lines.begin() + found->last + 1, keyLine(key, clean));
    } else {
        m_lines.push_back(sectionLine(section));
        m_lines.push_back(keyLine(key, clean));
    }
    reindex();
    return true;
}

bool IniDocument::removeKey(const QString& section, const QString& key) {
    if (!findSection(section))
        return false;
    // Every line of the key goes, in every block of the section, so that the key reads as missing afterwards.
    const QString foldedSection = foldName(section);
    const QString foldedKey = foldName(key);
    bool inSection = false;
    bool removed = false;
    for (auto it = m_lines.begin(); it != m_lines.end();) {
        if (const auto name = sectionNameOf(*it)) {
            inSection = foldName(*name) == foldedSection;
        } else if (const qsizetype equals = equalsOf(*it);
                   inSection && equals >= 0 && foldName(QByteArrayView(*it).first(equals)) == foldedKey) {
            it = m_lines.erase(it);
            removed = true;
            continue;
        }
        ++it;
    }
    if (removed)
        reindex();
    return removed;
}

QByteArray IniDocument::serialize() const {
    qsizetype size = m_bom.size();
    for (const QByteArray& line : m_lines)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    bytes += m_bom;
    for (const QByteArray& line : m_lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}
