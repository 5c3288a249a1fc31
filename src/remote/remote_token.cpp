#include "remote_token.h"

#include <QCryptographicHash>
#include <QUrlQuery>

namespace {
QByteArray digest(QStringView text) {
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}
} // namespace

bool tokenMatches(const QString& expected, QStringView given) {
    if (expected.isEmpty())
        return false;
    // Comparing digests of equal length takes the same time whatever the
    // input and tells nothing about the token's length.
    const QByteArray a = digest(expected);
    const QByteArray b = digest(given);
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

QString tokenFromRequest(QByteArrayView authorizationHeader, const QString& query) {
    const QByteArrayView header = authorizationHeader.trimmed();
    constexpr QByteArrayView scheme("bearer ");
    if (header.size() > scheme.size() && header.first(scheme.size()).compare(scheme, Qt::CaseInsensitive) == 0)
        return QString::fromUtf8(header.sliced(scheme.size()).trimmed());
    return QUrlQuery(query).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
}
