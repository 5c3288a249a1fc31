#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>

class IniFile;

// The five labels whose look is stored: the two titles, the read-out, the note and the stage name.
enum class LabelId { Title1, Title2, ReadOut, Note, Stage };
inline constexpr std::array<LabelId, 5> kAllLabels = {LabelId::Title1, LabelId::Title2, LabelId::ReadOut,
                                                      LabelId::Note, LabelId::Stage};

// The name a label's look is stored under; its texture picture is this name + ".jpg" beside the settings.
QString LabelStorageName(LabelId label);

// A label's font and text effects. An effect the file does not hold is unset:
// the label keeps whatever it shows for it.
struct LabelStyle {
    QString fontName = QStringLiteral("宋体");
    int fontSize = 48;
    qint32 fontColor = 0;
    QString fontStyle = QStringLiteral("[]"); // the style names, as stored

    std::optional<int> alpha, blur, noise, spray, angle;
    std::optional<bool> outline, horzMirror, vertMirror, shadow;
    std::optional<int> shadowAlpha, shadowBlur;
    std::optional<qint32> shadowColor;
    std::optional<int> shadowOffsetX, shadowOffsetY;
    std::optional<bool> gradual;
    std::optional<qint32> gradualStartColor, gradualEndColor;
    std::optional<int> gradualStyle; // out of 0..5: 0
    std::optional<bool> texture;
    std::optional<int> textureMode; // out of 0..3: 0

    bool operator==(const LabelStyle&) const = default;
};

LabelStyle LoadLabelStyle(const IniFile& ini, LabelId label);
// Writes every key; betweenFontAndEffects runs after the font keys and before
// the effects (the texture picture is written there, and a failure in it
// leaves the effects unwritten). Throws IniWriteError when the file cannot be written.
void SaveLabelStyle(IniFile& ini, LabelId label, const LabelStyle& style,
                    const std::function<void()>& betweenFontAndEffects);
