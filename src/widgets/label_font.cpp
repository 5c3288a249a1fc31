#include "label_font.h"

#include "aa_label.h"
#include "ini_file.h"
#include "settings_keys.h"
#include "text_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace {

namespace k = keys::labelfont;

// JPEG quality of a saved texture picture.
constexpr int kJpegQuality = 95;

QString picturePath(const QString& appDir, const QString& section) {
    return QDir(appDir).filePath(section + QStringLiteral(".jpg"));
}

int styleOf(const QFont& font) {
    int style = 0;
    if (font.bold())
        style |= fsBold;
    if (font.italic())
        style |= fsItalic;
    if (font.underline())
        style |= fsUnderline;
    if (font.strikeOut())
        style |= fsStrikeOut;
    return style;
}

void savePicture(const QImage& picture, const QString& path) {
    QImageWriter writer(path, "jpg");
    writer.setQuality(kJpegQuality);
    // JPEG has no transparency; the picture is written as it shows on white.
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        QPainter p(&opaque);
        p.drawImage(0, 0, picture);
    }
    if (!writer.write(opaque))
        throw LabelPictureError(QStringLiteral("无法写入纹理图片 %1：%2").arg(path, writer.errorString()), path);
}

QImage loadPicture(const QString& path) {
    QImageReader reader(path);
    QImage picture = reader.read();
    if (picture.isNull())
        throw LabelPictureError(
            QStringLiteral("Cannot read the texture picture %1: %2").arg(path, reader.errorString()), path);
    return picture;
}

} // namespace

LabelPictureError::LabelPictureError(const QString& message, const QString& path)
    : std::runtime_error(message.toStdString()), m_path(path) {}

void SaveLabelFont(IniFile& ini, AALabel& label, const QString& section, const QString& appDir) {
    const QFont font = label.labelFont();
    ini.writeInteger(section, k::FontSize, qRound(font.pointSizeF()));
    ini.writeString(section, k::FontName, font.family());
    ini.writeInteger(section, k::FontColor, label.fontColor());
    ini.writeString(section, k::FontStyle, FontStyleToText(styleOf(font)));

    const LabelEffect& e = label.effect();
    if (!e.texturePicture.isNull())
        savePicture(e.texturePicture, picturePath(appDir, section));

    ini.writeInteger(section, k::Alpha, e.alpha);
    ini.writeInteger(section, k::Blur, e.blur);
    ini.writeInteger(section, k::Noise, e.noise);
    ini.writeInteger(section, k::Spray, e.spray);
    ini.writeInteger(section, k::Angle, e.angle);
    ini.writeBool(section, k::Outline, e.outline);
    ini.writeBool(section, k::HorzMirror, e.horzMirror);
    ini.writeBool(section, k::VertMirror, e.vertMirror);
    ini.writeBool(section, k::Shadow, e.shadow);
    ini.writeInteger(section, k::ShadowAlpha, e.shadowAlpha);
    ini.writeInteger(section, k::ShadowBlur, e.shadowBlur);
    ini.writeInteger(section, k::ShadowColor, e.shadowColor);
    ini.writeInteger(section, k::ShadowOffsetX, e.shadowOffsetX);
    ini.writeInteger(section, k::ShadowOffsetY, e.shadowOffsetY);
    ini.writeBool(section, k::Gradual, e.gradual);
    ini.writeInteger(section, k::GradualStartColor, e.gradualStartColor);
    ini.writeInteger(section, k::GradualEndColor, e.gradualEndColor);
    ini.writeInteger(section, k::GradualStyle, e.gradualStyle);
    ini.writeBool(section, k::Texture, e.texture);
    ini.writeInteger(section, k::TextureMode, e.textureMode);
}

void LoadLabelFont(IniFile& ini, AALabel& label, const QString& section, const QString& appDir) {
    QFont font(ini.readString(section, k::FontName, QStringLiteral("宋体")));
    // A font shrunk below one point in adjust mode still has to be drawable.
    font.setPointSize(std::max(1, ini.readInteger(section, k::FontSize, 48)));
    const qint32 color = ini.readInteger(section, k::FontColor, 0);
    const int style = TextToFontStyle(ini.readString(section, k::FontStyle, QStringLiteral("[]")));
    font.setBold(style & fsBold);
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
    font.setStrikeOut(style & fsStrikeOut);

    LabelEffect e = label.effect();
    e.alpha = ini.readInteger(section, k::Alpha, e.alpha);
    e.blur = ini.readInteger(section, k::Blur, e.blur);
    e.noise = ini.readInteger(section, k::Noise, e.noise);
    e.spray = ini.readInteger(section, k::Spray, e.spray);
    e.angle = ini.readInteger(section, k::Angle, e.angle);
    e.outline = ini.readBool(section, k::Outline, e.outline);
    e.horzMirror = ini.readBool(section, k::HorzMirror, e.horzMirror);
    e.vertMirror = ini.readBool(section, k::VertMirror, e.vertMirror);
    e.shadow = ini.readBool(section, k::Shadow, e.shadow);
    e.shadowAlpha = ini.readInteger(section, k::ShadowAlpha, e.shadowAlpha);
    e.shadowBlur = ini.readInteger(section, k::ShadowBlur, e.shadowBlur);
    e.shadowColor = ini.readInteger(section, k::ShadowColor, e.shadowColor);
    e.shadowOffsetX = ini.readInteger(section, k::ShadowOffsetX, e.shadowOffsetX);
    e.shadowOffsetY = ini.readInteger(section, k::ShadowOffsetY, e.shadowOffsetY);
    e.gradual = ini.readBool(section, k::Gradual, e.gradual);
    e.gradualStartColor = ini.readInteger(section, k::GradualStartColor, e.gradualStartColor);
    e.gradualEndColor = ini.readInteger(section, k::GradualEndColor, e.gradualEndColor);
    e.gradualStyle = ini.readInteger(section, k::GradualStyle, e.gradualStyle);
    if (e.gradualStyle > 5)
        e.gradualStyle = 0;
    e.texture = ini.readBool(section, k::Texture, e.texture);
    e.textureMode = ini.readInteger(section, k::TextureMode, e.textureMode);
    if (e.textureMode > 3)
        e.textureMode = 0;

    label.setLabelFont(font);
    label.setFontColor(color);
    label.setEffect(e);

    if (e.texture) {
        const QString path = picturePath(appDir, section);
        if (QFileInfo(path).isFile()) {
            e.texturePicture = loadPicture(path);
            label.setEffect(e);
        }
    }
}

void CenterLabel(QWidget* window, AALabel* label) {
    label->setEffectTransparent(false);
    label->move((window->width() - label->width()) / 2, label->y());
    label->setEffectTransparent(true);
}
