#pragma once

#include <QString>

#include <sys/stat.h>

// What tells one version of a file from the next: another process that
// replaces or edits the file changes at least one of these.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileStamp of(const struct stat& info);
    static FileStamp ofPath(const QString& path);

    bool operator==(const FileStamp& other) const;
};
