#include "http_request.h"

namespace {
constexpr QByteArrayView kEnd("\r\n\r\n");

bool isTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(QByteArrayView text) {
    if (text.isEmpty())
        return false;
    for (char c : text)
        if (!isTokenChar(c))
            return false;
    return true;
}

bool isTargetChar(char c) {
    return c > 0x20 && c < 0x7F;
}

bool hasToken(QByteArrayView list, QByteArrayView token) {
    for (QByteArrayView part : QByteArray(list.toByteArray()).split(','))
        if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

HeadParse error(int status) {
    HeadParse result;
    result.status = HeadParse::Status::Error;
    result.errorStatus = status;
    return result;
}

// "GET /path?query HTTP/1.1"
bool parseRequestLine(QByteArrayView line, HttpRequestHead& head, int& errorStatus) {
    errorStatus = 400;
    const qsizetype firstSpace = line.indexOf(' ');
    const qsizetype lastSpace = line.lastIndexOf(' ');
    if (firstSpace <= 0 || lastSpace == firstSpace)
        return false;
    const QByteArrayView method = line.first(firstSpace);
    const QByteArrayView target = line.sliced(firstSpace + 1, lastSpace - firstSpace - 1);
    const QByteArrayView version = line.sliced(lastSpace + 1);
    if (!isToken(method) || target.isEmpty() || target[0] != '/')
        return false;
    for (char c : target)
        if (!isTargetChar(c))
            return false;
    if (version == "HTTP/1.1")
        head.minorVersion = 1;
    else if (version == "HTTP/1.0")
        head.minorVersion = 0;
    else {
        errorStatus = version.startsWith("HTTP/") ? 505 : 400;
        return false;
    }
    head.method = method.toByteArray();
    const qsizetype question = target.indexOf('?');
    head.path = (question < 0 ? target : target.first(question)).toByteArray();
    head.query = question < 0 ? QByteArray() : target.sliced(question + 1).toByteArray();
    return true;
}

bool parseContentLength(QByteArrayView value, qsizetype& length) {
    if (value.isEmpty() || value.size() > 15)
        return false;
    qsizetype n = 0;
    for (char c : value) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    length = n;
    return true;
}
} // namespace

QByteArray HttpRequestHead::header(QByteArrayView lowerCaseName) const {
    for (const auto& [name, value] : headers)
        if (name == lowerCaseName)
            return value;
    return {};
}

bool HttpRequestHead::keepAlive() const {
    const QByteArray connection = header("connection");
    if (minorVersion == 0)
        return hasToken(connection, "keep-alive");
    return !hasToken(connection, "close");
}

bool HttpRequestHead::wantsWebSocket() const {
    return hasToken(header("upgrade"), "websocket") && hasToken(header("connection"), "upgrade");
}

HeadParse parseRequestHead(QByteArrayView received, const HttpLimits& limits) {
    // A first line that cannot be a request line is refused at once, so that
    // garbage does not wait for the head limit or the idle timeout.
    const qsizetype firstLineEnd = received.indexOf("\r\n");
    QByteArrayView firstLine = firstLineEnd < 0 ? received : received.first(firstLineEnd);
    if (firstLineEnd < 0 && firstLine.endsWith('\r'))
        firstLine.chop(1); // the rest of the line end is still on its way
    for (char c : firstLine)
        if (c != ' ' && !isTargetChar(c))
            return error(400);

    const qsizetype end = received.first(qMin(received.size(), limits.maxHead + kEnd.size())).indexOf(kEnd);
    if (end < 0)
        return received.size() >= limits.maxHead + kEnd.size() ? error(431) : HeadParse{};

    HeadParse result;
    int status = 400;
    if (!parseRequestLine(firstLine, result.head, status))
        return error(status);

    bool sawLength = false;
    qsizetype lineStart = firstLineEnd + 2;
    while (lineStart < end + 2) {
        const qsizetype lineEnd = received.indexOf("\r\n", lineStart);
        const QByteArrayView line = received.sliced(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 2;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || !isToken(line.first(colon)))
            return error(400); // also a folded line, which starts with white space
        if (result.head.headers.size() >= limits.maxHeaders)
            return error(431);
        const QByteArray name = line.first(colon).toByteArray().toLower();
        const QByteArrayView value = line.sliced(colon + 1).trimmed();
        for (char c : value)
            if ((c < 0x20 && c != '\t') || c == 0x7F)
                return error(400);
        if (name == "content-length") {
            qsizetype length = 0;
            if (!parseContentLength(value, length) || (sawLength && length != result.head.contentLength))
                return error(400);
            sawLength = true;
            result.head.contentLength = length;
        } else if (name == "transfer-encoding") {
            return error(411); // bodies come with a length or not at all
        }
        result.head.headers.append(qMakePair(name, value.toByteArray()));
    }
    if (result.head.contentLength > limits.maxBody)
        return error(413);
    result.status = HeadParse::Status::Complete;
    result.headLength = end + kEnd.size();
    return result;
}
