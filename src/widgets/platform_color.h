#pragma once

#include <QColor>

// Stored colour values: 0x00BBGGRR for a direct colour (red in the lowest
// byte), 0xFF0000nn for system colour nn. System colours map to the fixed
// colours of one table.
QColor colorFromValue(qint32 value);
qint32 valueFromColor(const QColor& color);
bool isSystemColorValue(qint32 value);
