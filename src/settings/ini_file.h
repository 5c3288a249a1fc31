#pragma once

#include "file_stamp.h"
#include "ini_document.h"
#include "settings_error.h"

#include <QString>

#include <functional>
#include <stdexcept>


// The settings file js.ini: a GBK (GB18030) profile file with CRLF line ends.
// Every read takes its own default; every write reaches the disk before it
// returns, atomically (temporary file + rename), so a kill in the middle of a
// write leaves the old or the new file. Section and key names are compared
// without regard to case. Lines the program does not understand are kept.
// No file is created until the first write; with makeFolder, the first
// write also makes the file's folder when it is missing. Opening it clears
// the temporary files that writes cut short by a kill left behind.
class IniFile {
public:
    explicit IniFile(QString path, bool makeFolder = false);

    QString path() const { return m_path; }

    QString readString(const QString& section, const QString& key, const QString& def) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;

    // Each throws IniWriteError when the file cannot be written.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    void deleteKey(const QString& section, const QString& key);

    // Called after each write that reached the disk (once per committed batch),
    // so that a model of the settings can read them again.
    void setSaveListener(std::function<void()> listener) { m_saveListener = std::move(listener); }
    // How many values have been looked up so far: what a tick or a phase change costs.
    quint64 lookups() const { return m_lookups; }

    // Writes inside a batch reach the disk together, in one atomic replacement,
    // when the outermost batch commits; a batch left without commit (an error
    // on the way) writes none of them.
    class Batch {
    public:
        explicit Batch(IniFile& ini);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Throws IniWriteError when the file cannot be written.
        void commit();

    private:
        IniFile& m_ini;
        bool m_open = true;
    };

private:
    // Brings the parsed copy up to date when the file on disk has changed.
    void refresh() const;
    void load(const FileStamp& seen) const;
    std::optional<QByteArray> value(const QString& section, const QString& key) const;
    void store(const QString& section, const QString& key, const QByteArray& value);
    void save(const QByteArray& trailer = {});
    void saveOrDefer();
    void notifySaved();

    QString m_path;
    bool m_makeFolder = false;
    // The file as last read or written, and the version of it on disk.
    mutable IniDocument m_document;
    mutable FileStamp m_stamp;
    mutable bool m_loaded = false;
    // A file that exists but cannot be read is never overwritten.
    mutable bool m_unreadable = false;
    // Where the unparsed rest of a very large file begins, or -1.
    mutable qint64 m_tailOffset = -1;
    // Open batches, and whether they hold writes not yet on disk.
    int m_batchDepth = 0;
    bool m_batchDirty = false;
    std::function<void()> m_saveListener;
    mutable quint64 m_lookups = 0;
};
