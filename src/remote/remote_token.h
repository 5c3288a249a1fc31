#pragma once

#include <QByteArrayView>
#include <QString>

// The control token: compared in constant time, never matched when empty.
bool tokenMatches(const QString& expected, QStringView given);

// The token a request carries: "Authorization: Bearer TOKEN" first, else "?token=TOKEN".
QString tokenFromRequest(QByteArrayView authorizationHeader, const QString& query);
