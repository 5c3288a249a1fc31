#include "web_files.h"

#include <QDir>
#include <QFile>

namespace {
QByteArray contentTypeFor(QStringView name) {
    static const struct {
        const char* suffix;
        const char* type;
    } kTypes[] = {
        {".html", "text/html; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".json", "application/json; charset=utf-8"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".ico", "image/x-icon"},
        {".woff2", "font/woff2"},
        {".txt", "text/plain; charset=utf-8"},
    };
    for (const auto& t : kTypes)
        if (name.endsWith(QLatin1StringView(t.suffix)))
            return t.type;
    return "application/octet-stream";
}

bool isBareName(QByteArrayView name) {
    if (name.isEmpty() || name.size() > 100 || name.contains(".."))
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
              c == '-'))
            return false;
    return true;
}

std::optional<WebFile> resourceFile(const QString& name) {
    // Only names the resource lists: no path can reach outside it.
    if (!QDir(QStringLiteral(":/web")).entryList(QDir::Files).contains(name))
        return std::nullopt;
    QFile file(QStringLiteral(":/web/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return WebFile{contentTypeFor(name), file.readAll()};
}
} // namespace

// The resource lives in a static library: it has to be pulled in by name.
static void initWebResources() {
    Q_INIT_RESOURCE(web);
}

std::optional<WebFile> webFileForPath(QByteArrayView path) {
    static const bool initialised = (initWebResources(), true);
    Q_UNUSED(initialised);
    if (path == "/")
        return resourceFile(QStringLiteral("viewer.html"));
    if (path == "/control")
        return resourceFile(QStringLiteral("control.html"));
    constexpr QByteArrayView prefix("/web/");
    if (path.startsWith(prefix) && isBareName(path.sliced(prefix.size())))
        return resourceFile(QString::fromLatin1(path.sliced(prefix.size())));
    return std::nullopt;
}
