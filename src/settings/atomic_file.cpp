#include "atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The name of a temporary file for target: ".name.<tag>.tmp" in its directory.
QByteArray tempNameFor(const QByteArray& target, const QByteArray& tag) {
    const qsizetype slash = target.lastIndexOf('/');
    return target.first(slash + 1) + '.' + target.sliced(slash + 1) + '.' + tag + ".tmp";
}

// Whether fileName (no directory) is one tempNameFor(target, …) makes with a base-36 tag.
bool isTempNameFor(const QByteArray& target, const QByteArray& fileName) {
    const QByteArray head = '.' + target.sliced(target.lastIndexOf('/') + 1) + '.';
    if (!fileName.startsWith(head) || !fileName.endsWith(".tmp") || fileName.size() <= head.size() + 4)
        return false;
    const QByteArrayView tag = QByteArrayView(fileName).sliced(head.size(), fileName.size() - head.size() - 4);
    return std::all_of(tag.begin(), tag.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// Closes the descriptor and, unless released, removes the temporary file.
class TempFile {
public:
    explicit TempFile(const QByteArray& target) {
        for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
            m_path = tempNameFor(target, QByteArray::number(QRandomGenerator::global()->generate(), 36));
            // 0666 less the umask, as for any new file.
            m_fd = open(m_path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd < 0 && errno != EEXIST)
                break;
        }
    }
    ~TempFile() {
        if (m_fd >= 0)
            close(m_fd);
        if (!m_kept)
            unlink(m_path.constData());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return m_fd; }
    const QByteArray& path() const { return m_path; }
    bool closeFile() {
        const int fd = m_fd;
        m_fd = -1;
        return close(fd) == 0;
    }
    void keep() { m_kept = true; }

private:
    QByteArray m_path;
    int m_fd = -1;
    bool m_kept = false;
};

bool writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// lastByte receives the last byte copied, if any.
bool copyTail(int to, const QByteArray& from, qint64 offset, char* lastByte) {
    const int fd = open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    bool ok = lseek(fd, offset, SEEK_SET) == offset;
    while (ok) {
        const ssize_t got = read(fd, buffer.data(), size_t(buffer.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        ok = writeAll(to, buffer.constData(), got);
        *lastByte = buffer.at(qsizetype(got) - 1);
    }
    close(fd);
    return ok;
}

// The file at the end of a chain of symbolic links, which is what gets replaced:
// the links stay links. A relative link counts from its own directory; a chain
// that does not end (a loop) gives nothing, and the write fails.
QByteArray resolveTarget(const QString& path) {
    QByteArray current = QFile::encodeName(path);
    for (int hop = 0; hop < 40; ++hop) {
        char buffer[PATH_MAX];
        const ssize_t size = readlink(current.constData(), buffer, sizeof buffer);
        if (size < 0)
            return current; // not a link, or not there yet: the file itself
        QByteArray next(buffer, size);
        if (!next.startsWith('/')) {
            const qsizetype slash = current.lastIndexOf('/');
            next.prepend(slash < 0 ? QByteArray() : current.first(slash + 1));
        }
        current = next;
    }
    return {};
}

void syncDirectory(const QByteArray& file) {
    const qsizetype slash = file.lastIndexOf('/');
    const QByteArray dir = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : file.first(slash);
    const int fd = open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

bool replaceFileAtomically(const QString& path, const FileContent& content, FileStamp* stamp) {
    const QByteArray target = resolveTarget(path);
    if (target.isEmpty())
        return false;
    TempFile temp(target);
    if (temp.fd() < 0)
        return false;

    // The new file keeps the permissions and, where allowed, the owner of the old one.
    struct stat old {};
    const bool existed = stat(target.constData(), &old) == 0;
    if (existed) {
        fchmod(temp.fd(), old.st_mode & 07777);
        if (fchown(temp.fd(), old.st_uid, old.st_gid) != 0) {
            // Only the owner's own group or root may hand the file over; the content matters more.
        }
    }
    // Before a byte of the secret is written.
    if (content.ownerOnly && fchmod(temp.fd(), existed ? (old.st_mode & 0700) | 0600 : 0600) != 0)
        return false;

    if (!writeAll(temp.fd(), content.head.constData(), content.head.size()))
        return false;
    char lastByte = '\n';
    if (content.tailOffset >= 0 && !copyTail(temp.fd(), target, content.tailOffset, &lastByte))
        return false;
    if (!content.trailer.isEmpty()) {
        const QByteArray trailer = lastByte == '\n' ? content.trailer : "\r\n" + content.trailer;
        if (!writeAll(temp.fd(), trailer.constData(), trailer.size()))
            return false;
    }
    if (fsync(temp.fd()) != 0)
        return false;
    struct stat written {};
    if (fstat(temp.fd(), &written) != 0)
        return false;
    if (!temp.closeFile())
        return false;
    if (rename(temp.path().constData(), target.constData()) != 0)
        return false;
    temp.keep();
    syncDirectory(target);

    // The rename changes the file's change time; read the stamp back unless
    // another writer has already replaced the file.
    struct stat now {};
    const bool ours =
        stat(target.constData(), &now) == 0 && now.st_ino == written.st_ino && now.st_dev == written.st_dev;
    if (stamp)
        *stamp = ours ? FileStamp::of(now) : FileStamp{};
    return true;
}

void removeLeftoverTempFiles(const QString& path, int minAgeSeconds) {
    // Beside the name given and beside the file its links lead to, where writes make them.
    QList<QByteArray> targets{QFile::encodeName(path)};
    const QByteArray resolved = resolveTarget(path);
    if (!resolved.isEmpty() && resolved != targets.front())
        targets.append(resolved);
    const time_t now = time(nullptr);
    for (const QByteArray& target : targets) {
        const qsizetype slash = target.lastIndexOf('/');
        const QByteArray dirPath = slash < 0 ? QByteArray(".") : target.first(slash + 1);
        DIR* dir = opendir(dirPath.constData());
        if (!dir)
            continue;
        while (const dirent* entry = readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (!isTempNameFor(target, name))
                continue;
            const QByteArray file = (slash < 0 ? QByteArray() : dirPath) + name;
            struct stat info {};
            // Only plain files of this user that no write has touched for a while.
            if (lstat(file.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != getuid() ||
                now - info.st_mtime < minAgeSeconds)
                continue;
            unlink(file.constData());
        }
        closedir(dir);
    }
}
