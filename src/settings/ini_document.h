#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// The lines of a profile file held in memory. Lines that are neither a
// section nor a key (comments, stray text, bytes that are no text at all) are
// kept unchanged; a write touches only the line of its key. Names are
// compared without regard to case; when a section or a key occurs twice, the
// first one counts.
class IniDocument {
public:
    static IniDocument parse(QByteArrayView bytes);

    // The bytes after the "=" of the key's first line, untouched.
    std::optional<QByteArray> rawValue(const QString& section, const QString& key) const;

    // Both return false when the document was already so and nothing changed.
    bool setValue(const QString& section, const QString& key, const QByteArray& value);
    bool removeKey(const QString& section, const QString& key);

    // Every line ends in CRLF.
    QByteArray serialize() const;

    bool hasSection(const QString& section) const { return findSection(section) != nullptr; }
    // The lines a new section holding one key is made of.
    static QByteArray newSectionLines(const QString& section, const QString& key, const QByteArray& value);

private:
    struct Section {
        qsizetype header = 0;
        qsizetype last = 0; // last key line, or the header when there is none
        QHash<QString, qsizetype> keys;
    };

    void reindex();
    const Section* findSection(const QString& section) const;

    QByteArray m_bom;
    std::vector<QByteArray> m_lines;
    std::vector<Section> m_sections;
    QHash<QString, qsizetype> m_sectionByName;
};
