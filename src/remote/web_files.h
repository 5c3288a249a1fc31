#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The pages and their files, compiled into the program (resource prefix /web);
// nothing is ever read from disk.
struct WebFile {
    QByteArray contentType;
    QByteArray data;
};

// "/" is the viewer, "/control" the control page, "/web/<name>" any file of
// the resource by its bare name; anything else is nullopt.
std::optional<WebFile> webFileForPath(QByteArrayView path);
