#include "label_style.h"

#include "ini_file.h"
#include "settings_keys.h"
#include "window_settings.h"

namespace k = keys::labelfont;

namespace {

QString key(const char* name) {
    return QString::fromLatin1(name);
}

std::optional<bool> storedBool(const IniFile& ini, const QString& section, const char* name) {
    const std::optional<int> value = ReadStoredInteger(ini, section, key(name));
    return value ? std::optional<bool>(*value != 0) : std::nullopt;
}

} // namespace

QString LabelStorageName(LabelId label) {
    switch (label) {
    case LabelId::Title1:
        return key(keys::title::section1);
    case LabelId::Title2:
        return key(keys::title::section2);
    case LabelId::ReadOut:
        return key(keys::timelabel::fontSection);
    case LabelId::Note:
        return key(keys::notelabel::fontSection);
    case LabelId::Stage:
        return key(keys::group::section);
    }
    return {};
}

LabelStyle LoadLabelStyle(const IniFile& ini, LabelId label) {
    const QString s = LabelStorageName(label);
    const auto number = [&](const char* name) { return ReadStoredInteger(ini, s, key(name)); };
    LabelStyle st;
    st.fontName = ini.readString(s, key(k::FontName), st.fontName);
    st.fontSize = ini.readInteger(s, key(k::FontSize), st.fontSize);
    st.fontColor = ini.readInteger(s, key(k::FontColor), st.fontColor);
    st.fontStyle = ini.readString(s, key(k::FontStyle), st.fontStyle);
    st.alpha = number(k::Alpha);
    st.blur = number(k::Blur);
    st.noise = number(k::Noise);
    st.spray = number(k::Spray);
    st.angle = number(k::Angle);
    st.outline = storedBool(ini, s, k::Outline);
    st.horzMirror = storedBool(ini, s, k::HorzMirror);
    st.vertMirror = storedBool(ini, s, k::VertMirror);
    st.shadow = storedBool(ini, s, k::Shadow);
    st.shadowAlpha = number(k::ShadowAlpha);
    st.shadowBlur = number(k::ShadowBlur);
    st.shadowColor = number(k::ShadowColor);
    st.shadowOffsetX = number(k::ShadowOffsetX);
    st.shadowOffsetY = number(k::ShadowOffsetY);
    st.gradual = storedBool(ini, s, k::Gradual);
    st.gradualStartColor = number(k::GradualStartColor);
    st.gradualEndColor = number(k::GradualEndColor);
    st.gradualStyle = number(k::GradualStyle);
    if (st.gradualStyle && *st.gradualStyle > 5)
        st.gradualStyle = 0;
    st.texture = storedBool(ini, s, k::Texture);
    st.textureMode = number(k::TextureMode);
    if (st.textureMode && *st.textureMode > 3)
        st.textureMode = 0;
    return st;
}

void SaveLabelStyle(IniFile& ini, LabelId label, const LabelStyle& st,
                    const std::function<void()>& betweenFontAndEffects) {
    const QString s = LabelStorageName(label);
    const auto number = [&](const char* name, const std::optional<int>& value) {
        ini.writeInteger(s, key(name), value.value_or(0));
    };
    const auto flag = [&](const char* name, const std::optional<bool>& value) {
        ini.writeBool(s, key(name), value.value_or(false));
    };
    ini.writeInteger(s, key(k::FontSize), st.fontSize);
    ini.writeString(s, key(k::FontName), st.fontName);
    ini.writeInteger(s, key(k::FontColor), st.fontColor);
    ini.writeString(s, key(k::FontStyle), st.fontStyle);
    if (betweenFontAndEffects)
        betweenFontAndEffects();
    number(k::Alpha, st.alpha);
    number(k::Blur, st.blur);
    number(k::Noise, st.noise);
    number(k::Spray, st.spray);
    number(k::Angle, st.angle);
    flag(k::Outline, st.outline);
    flag(k::HorzMirror, st.horzMirror);
    flag(k::VertMirror, st.vertMirror);
    flag(k::Shadow, st.shadow);
    number(k::ShadowAlpha, st.shadowAlpha);
    number(k::ShadowBlur, st.shadowBlur);
    number(k::ShadowColor, st.shadowColor);
    number(k::ShadowOffsetX, st.shadowOffsetX);
    number(k::ShadowOffsetY, st.shadowOffsetY);
    flag(k::Gradual, st.gradual);
    number(k::GradualStartColor, st.gradualStartColor);
    number(k::GradualEndColor, st.gradualEndColor);
    number(k::GradualStyle, st.gradualStyle);
    flag(k::Texture, st.texture);
    number(k::TextureMode, st.textureMode);
}
