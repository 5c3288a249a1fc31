#pragma once

#include <QString>

#include <stdexcept>

// Raised when the file system refuses a write of the settings file. The text
// is "Unable to write to " followed by the file's path.
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const QString& path);
    QString path() const { return m_path; }

private:
    QString m_path;
};

// The settings file js.ini: a GBK (GB18030) profile file with CRLF line ends.
// Every read takes its own default; every write reaches the disk before it
// returns, atomically (temporary file + rename), so a kill in the middle of a
// write leaves the old or the new file. Section and key names are compared
// without regard to case. Lines the program does not understand are kept.
// No file is created until the first write.
class IniFile {
public:
    explicit IniFile(QString path);

    QString path() const { return m_path; }

    QString readString(const QString& section, const QString& key, const QString& def) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;

    // Each throws IniWriteError when the file cannot be written.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    void deleteKey(const QString& section, const QString& key);

private:
    QString m_path;
};
