#pragma once

#include <QString>

class IniFile;

// The two title lines above the read-out: their texts and whether each is centred.
struct TitleSettings {
    QString first = QStringLiteral("Velkaro工作室");
    QString second = QStringLiteral("顶端标题第二行");
    bool centerFirst = true;
    bool centerSecond = true;

    bool operator==(const TitleSettings&) const = default;
};

TitleSettings LoadTitleSettings(const IniFile& ini);
