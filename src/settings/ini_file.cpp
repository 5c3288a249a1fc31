#include "ini_file.h"

#include "atomic_file.h"
#include "gb18030.h"
#include "ini_value.h"
#include "settings_keys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A settings file is a few kilobytes; beyond this only the start is read,
// and a write carries the rest over unread.
constexpr qint64 kMaxParsedBytes = qint64(16) << 20;

// A temporary file untouched this long belongs to no write in progress.
constexpr int kLeftoverAgeSeconds = 60;

// Reads up to limit bytes; false when the file cannot be read at all.
bool readPrefix(int fd, qint64 limit, QByteArray* bytes) {
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    while (bytes->size() < limit) {
        const qint64 want = qMin<qint64>(buffer.size(), limit - bytes->size());
        const ssize_t got = read(fd, buffer.data(), size_t(want));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        bytes->append(buffer.constData(), got);
    }
    return true;
}

// A file that holds the remote control's token is for its owner's eyes only.
bool holdsSecret(const IniDocument& document) {
    const auto token =
        document.rawValue(QString::fromLatin1(keys::remote::section), QString::fromLatin1(keys::remote::Token));
    return token && !cleanIniValue(*token).trimmed().isEmpty();
}

// Makes the missing folders of path, each for its owner alone (the settings
// folder may come to hold a secret).
void makeFolders(const QString& path) {
    const QString absolute = QDir::cleanPath(QFileInfo(path).absolutePath());
    if (QFileInfo::exists(absolute))
        return;
    QString sofar;
    for (const QString& part : absolute.split(u'/', Qt::SkipEmptyParts)) {
        sofar += u'/' + part;
        mkdir(QFile::encodeName(sofar).constData(), 0700); // an existing folder stays as it is
    }
}

} // namespace

IniWriteError::IniWriteError(const QString& path)
    : std::runtime_error((QCoreApplication::translate("Settings", "无法写入设置文件：") + path).toUtf8().toStdString()),
      m_path(path) {}

IniFile::IniFile(QString path, bool makeFolder) : m_path(std::move(path)), m_makeFolder(makeFolder) {
    removeLeftoverTempFiles(m_path, kLeftoverAgeSeconds);
}

void IniFile::refresh() const {
    if (m_batchDirty)
        return; // the batch's writes are in memory only; the disk is not ahead of them
    const FileStamp now = FileStamp::ofPath(m_path);
    if (m_loaded && now == m_stamp)
        return;
    load(now);
}

void IniFile::load(const FileStamp& seen) const {
    m_document = IniDocument();
    m_stamp = seen;
    m_loaded = true;
    m_unreadable = false;
    m_tailOffset = -1;
    if (!seen.exists)
        return;

    // Non-blocking, so that a pipe or device under this name cannot hang the program.
    const int fd = open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_unreadable = errno != ENOENT;
        if (!m_unreadable)
            m_stamp = FileStamp{};
        return;
    }
    struct stat info {};
    QByteArray bytes;
    const bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && readPrefix(fd, kMaxParsedBytes + 1, &bytes);
    close(fd);
    if (!ok) {
        m_unreadable = true;
        return;
    }
    // The stamp of what was read, so that a change made during the read is noticed next time.
    m_stamp = FileStamp::of(info);
    if (bytes.size() > kMaxParsedBytes) {
        const qsizetype lastLineEnd = bytes.lastIndexOf('\n', kMaxParsedBytes - 1);
        m_tailOffset = lastLineEnd + 1;
        bytes.truncate(m_tailOffset);
    }
    m_document = IniDocument::parse(bytes);
}

std::optional<QByteArray> IniFile::value(const QString& section, const QString& key) const {
    ++m_lookups;
    refresh();
    const auto raw = m_document.rawValue(section, key);
    if (!raw)
        return std::nullopt;
    return cleanIniValue(*raw);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const auto text = value(section, key);
    return text ? decodeGb18030(*text) : def;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    const auto text = value(section, key);
    if (!text)
        return def;
    return parseIniInteger(*text).value_or(def);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::store(const QString& section, const QString& key, const QByteArray& value) {
    refresh();
    if (m_unreadable)
        throw IniWriteError(m_path);
    if (m_tailOffset >= 0 && !m_document.hasSection(section)) {
        // The section may lie in the unread rest, whose keys must not fall into a new section.
        save(IniDocument::newSectionLines(section, key, value));
        m_batchDirty = false;
        m_loaded = false;
        notifySaved();
        return;
    }
    if (m_document.setValue(section, key, value))
        saveOrDefer();
}

void IniFile::saveOrDefer() {
    if (m_batchDepth > 0) {
        m_batchDirty = true;
    } else {
        save();
        notifySaved();
    }
}

IniFile::Batch::Batch(IniFile& ini) : m_ini(ini) {
    ++m_ini.m_batchDepth;
}

IniFile::Batch::~Batch() {
    if (!m_open)
        return;
    // Left without commit: forget the writes held in memory.
    if (--m_ini.m_batchDepth == 0 && m_ini.m_batchDirty) {
        m_ini.m_batchDirty = false;
        m_ini.m_loaded = false;
    }
}

void IniFile::Batch::commit() {
    if (!m_open)
        return;
    m_open = false;
    if (--m_ini.m_batchDepth > 0 || !m_ini.m_batchDirty)
        return;
    m_ini.m_batchDirty = false;
    m_ini.save();
    m_ini.notifySaved();
}

void IniFile::save(const QByteArray& trailer) {
    const FileContent content{m_document.serialize(), m_tailOffset, trailer, holdsSecret(m_document)};
    FileStamp written;
    // A settings file in the user's configuration folder brings its folder
    // with the first write, never before.
    if (m_makeFolder)
        makeFolders(m_path);
    if (!replaceFileAtomically(m_path, content, &written)) {
        m_loaded = false; // the copy in memory no longer matches the disk
        throw IniWriteError(m_path);
    }
    if (m_tailOffset >= 0)
        m_tailOffset = content.head.size();
    m_stamp = written;
    m_loaded = written.exists;
}

void IniFile::notifySaved() {
    if (m_saveListener)
        m_saveListener();
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    store(section, key, encodeGb18030(value));
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    store(section, key, QByteArray::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    store(section, key, value ? "1" : "0");
}

void IniFile::deleteKey(const QString& section, const QString& key) {
    refresh();
    if (m_unreadable)
        throw IniWriteError(m_path);
    if (m_document.removeKey(section, key))
        saveOrDefer();
}
