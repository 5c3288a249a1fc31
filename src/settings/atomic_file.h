#pragma once

#include "file_stamp.h"

#include <QByteArray>
#include <QString>

// The new content of a file: head, then the bytes of the present file from
// tailOffset on (none when tailOffset < 0), then trailer on a line of its own.
struct FileContent {
    QByteArray head;
    qint64 tailOffset = -1;
    QByteArray trailer;
    bool ownerOnly = false; // holds a secret: readable and writable by its owner alone
};

// Replaces the file at path by content. The new content goes to a
// temporary file in the same directory, reaches the disk, and is renamed over
// the old file, so that a crash leaves either the old or the new file.
// Returns false when any step fails; the old file is then untouched. On
// success, stamp describes the file as written. The new file keeps the old
// one's permissions, less those of group and others with ownerOnly.
bool replaceFileAtomically(const QString& path, const FileContent& content, FileStamp* stamp);

// Removes the temporary files that writes of path cut short by a kill left
// beside it (or beside the file its links lead to): hidden files named after
// it, of this user, untouched for at least minAgeSeconds (younger ones may
// belong to a write in progress). Other files are never touched.
void removeLeftoverTempFiles(const QString& path, int minAgeSeconds);
