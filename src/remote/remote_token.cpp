#include "remote_token.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QList>
#include <QUrlQuery>

#include <cmath>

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

namespace {
// The bits a token of this length would have if each character were drawn at
// random from the kinds it uses: an upper bound that a chosen word or PIN
// falls far below.
double estimatedBits(const QString& token) {
    bool digit = false, lower = false, upper = false, other = false, hexOnly = true;
    QList<QChar> distinct;
    for (QChar c : token) {
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c >= u'a' && c <= u'z')
            lower = true;
        else if (c >= u'A' && c <= u'Z')
            upper = true;
        else
            other = true;
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            hexOnly = false;
        if (!distinct.contains(c))
            distinct.append(c);
    }
    int pool = (digit ? 10 : 0) + (lower ? 26 : 0) + (upper ? 26 : 0) + (other ? 33 : 0);
    if (hexOnly && (lower || upper) && !(lower && upper))
        pool = 16;
    // A few characters repeated ("abababab…") are no better than their own short list.
    pool = qMin(pool, int(distinct.size()) * 2);
    return pool > 1 ? token.size() * std::log2(double(pool)) : 0.0;
}
} // namespace

QString tokenProblem(const QString& token) {
    if (token.isEmpty())
        return {};
    if (token.size() < kMinTokenLength)
        return QCoreApplication::translate("Remote", "远程控制的令牌太短（%1 个字符，至少要 %2 个），远程控制没有打开。"
                                                     "请在 设置 → 远程 中生成新令牌。")
            .arg(token.size())
            .arg(kMinTokenLength);
    if (estimatedBits(token) < 64.0)
        return QCoreApplication::translate(
            "Remote", "远程控制的令牌太简单，容易被猜出，远程控制没有打开。请在 设置 → 远程 中生成新令牌。");
    return {};
}
