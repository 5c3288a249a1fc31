#pragma once

#include <QByteArrayView>
#include <QString>

// The control token: compared in constant time, never matched when empty.
bool tokenMatches(const QString& expected, QStringView given);

// The token a request carries: "Authorization: Bearer TOKEN" first, else "?token=TOKEN".
QString tokenFromRequest(QByteArrayView authorizationHeader, const QString& query);

// Why a token is too weak to guard control, for the user; empty when it is
// strong enough or empty (no token: control stays closed, viewing still
// works). A token must have at least 16 characters and, judged by the kinds
// of characters it uses, about 64 bits.
QString tokenProblem(const QString& token);
inline constexpr int kMinTokenLength = 16;
