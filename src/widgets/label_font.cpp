/*
 * Moves a label's font and text effects between an AALabel and the stored settings. StyleOfLabel
 * copies the font, at its size to store, and each effect field into a LabelStyle. SaveLabelFont
 * hands that style to Settings together with a callback that writes the texture picture as a JPEG.
 * LoadLabelFont goes the other way, keeping the label's current value for each effect the file
 * leaves unset. ShowAtSize and StoredFontOf share two dynamic properties, storedPointSize and
 * shownPointSize, so the file's size survives while the label shows another. Failures to read or
 * write the picture raise LabelPictureError, which names the file.
 */
#include "label_font.h"

#include "aa_label.h"
#include "settings.h"
#include "text_helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace {

// JPEG quality of a saved texture picture.
constexpr int kJpegQuality = 95;

QString picturePath(const QString& appDir, const QString& section) {
    return QDir(appDir).filePath(section + QStringLiteral(".jpg"));
}

// Packs the four font flags into the fs bits that FontStyleToText turns into stored text;
// LoadLabelFont unpacks them with TextToFontStyle.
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
    // The exception leaves through the Settings callback, so the save stops at the picture.
    if (!writer.write(opaque))
        throw LabelPictureError(
            QCoreApplication::translate("LabelFont", "无法写入纹理图片 %1：%2").arg(path, writer.errorString()), path);
}

QImage loadPicture(const QString& path) {
    QImageReader reader(path);
    QImage picture = reader.read();
    // A file that cannot be opened or decoded gives a null image; the reader's error string goes
    // into the message.
    if (picture.isNull())
        throw LabelPictureError(
            QStringLiteral("Cannot read the texture picture %1: %2").arg(path, reader.errorString()), path);
    return picture;
}

} // namespace

LabelPictureError::LabelPictureError(const QString& message, const QString& path)
    : std::runtime_error(message.toStdString()), m_path(path) {}

void ShowAtSize(AALabel& label, int shownPoints, int storedPoints) {
    QFont font = label.labelFont();
    if (font.pointSize() != shownPoints) {
        // A shown size below 1 becomes 1.
        font.setPointSize(std::max(1, shownPoints));
        label.setLabelFont(font);
    }
    label.setProperty("storedPointSize", storedPoints);
    // The size is read back from the label rather than taken from shownPoints, so StoredFontOf
    // compares against what the label really holds (1 when shownPoints was 0).
    label.setProperty("shownPointSize", label.labelFont().pointSize());
}

QFont StoredFontOf(const AALabel& label) {
    QFont font = label.labelFont();
    const QVariant stored = label.property("storedPointSize");
    // If the size has changed since ShowAtSize, for example 20 points picked while 48 was shown,
    // the mismatch makes 20 the size stored. Otherwise the stored 12 comes back.
    if (stored.isValid() && label.property("shownPointSize").toInt() == font.pointSize())
        font.setPointSize(std::max(1, stored.toInt()));
    return font;
}

LabelStyle StyleOfLabel(const AALabel& label) {
    const QFont font = StoredFontOf(label);
    const LabelEffect& e = label.effect();
    LabelStyle st;
    // The size is rounded, so a 10.5-point font is stored as 11.
    st.fontSize = qRound(font.pointSizeF());
    st.fontName = font.family();
    st.fontColor = label.fontColor();
    st.fontStyle = FontStyleToText(styleOf(font));
    st.alpha = e.alpha;
    st.blur = e.blur;
    st.noise = e.noise;
    st.spray = e.spray;
    st.angle = e.angle;
    st.outline = e.outline;
    st.horzMirror = e.horzMirror;
    st.vertMirror = e.vertMirror;
    st.shadow = e.shadow;
    st.shadowAlpha = e.shadowAlpha;
    st.shadowBlur = e.shadowBlur;
    st.shadowColor = e.shadowColor;
    st.shadowOffsetX = e.shadowOffsetX;
    st.shadowOffsetY = e.shadowOffsetY;
    st.gradual = e.gradual;
    st.gradualStartColor = e.gradualStartColor;
    st.gradualEndColor = e.gradualEndColor;
    st.gradualStyle = e.gradualStyle;
    st.texture = e.texture;
    st.textureMode = e.textureMode;
    return st;
}

void SaveLabelFont(Settings& settings, AALabel& label, LabelId id, const QString& appDir) {
    const QImage& picture = label.effect().texturePicture;
    // The picture is written inside the callback, so Settings decides when it happens. A label
    // without a picture writes no file and leaves any older one in place.
    settings.saveLabelStyle(id, StyleOfLabel(label), [&] {
        if (!picture.isNull())
            savePicture(picture, picturePath(appDir, LabelStorageName(id)));
    });
}

void LoadLabelFont(const Settings& settings, AALabel& label, LabelId id, const QString& appDir) {
    const LabelStyle& st = settings.labelStyle(id);
    QFont font(st.fontName);
    // A font shrunk below one point in adjust mode still has to be drawable.
    font.setPointSize(std::max(1, st.fontSize));
    // Clearing storedPointSize makes StoredFontOf return the loaded size rather than one from an
    // earlier ShowAtSize.
    label.setProperty("storedPointSize", QVariant()); // shown at the file's own size again
    const int style = TextToFontStyle(st.fontStyle);
    font.setBold(style & fsBold);
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
    font.setStrikeOut(style & fsStrikeOut);

    // Starting from the current effect is what lets value_or keep the label's values for keys the
    // file does not hold.
    LabelEffect e = label.effect();
    e.alpha = st.alpha.value_or(e.alpha);
    e.blur = st.blur.value_or(e.blur);
    e.noise = st.noise.value_or(e.noise);
    e.spray = st.spray.value_or(e.spray);
    e.angle = st.angle.value_or(e.angle);
    e.outline = st.outline.value_or(e.outline);
    e.horzMirror = st.horzMirror.value_or(e.horzMirror);
    e.vertMirror = st.vertMirror.value_or(e.vertMirror);
    e.shadow = st.shadow.value_or(e.shadow);
    e.shadowAlpha = st.shadowAlpha.value_or(e.shadowAlpha);
    e.shadowBlur = st.shadowBlur.value_or(e.shadowBlur);
    e.shadowColor = st.shadowColor.value_or(e.shadowColor);
    e.shadowOffsetX = st.shadowOffsetX.value_or(e.shadowOffsetX);
    e.shadowOffsetY = st.shadowOffsetY.value_or(e.shadowOffsetY);
    e.gradual = st.gradual.value_or(e.gradual);
    e.gradualStartColor = st.gradualStartColor.value_or(e.gradualStartColor);
    e.gradualEndColor = st.gradualEndColor.value_or(e.gradualEndColor);
    // When the file holds no value, only a current gradualStyle of 0 to 5 (textureMode 0 to 3
    // below) is kept; a larger one becomes 0.
    e.gradualStyle = st.gradualStyle.value_or(e.gradualStyle > 5 ? 0 : e.gradualStyle);
    e.texture = st.texture.value_or(e.texture);
    e.textureMode = st.textureMode.value_or(e.textureMode > 3 ? 0 : e.textureMode);

    label.setLabelFont(font);
    label.setFontColor(st.fontColor);
    // The effect is applied before the picture loads. If the file is missing, e keeps the picture
    // the label already carried.
    label.setEffect(e);

    if (e.texture) {
        const QString path = picturePath(appDir, LabelStorageName(id));
        if (QFileInfo(path).isFile()) {
            // A throw here comes after the font, colour and effect have already been applied.
            e.texturePicture = loadPicture(path);
            label.setEffect(e);
        }
    }
}

void CenterLabel(QWidget* window, AALabel* label) {
    label->setEffectTransparent(false);
    // Integer division: window 100 and label 31 give x = 34; a label of 131 gives -15.
    label->move((window->width() - label->width()) / 2, label->y());
    label->setEffectTransparent(true);
}
