#include "aa_label.h"
#include "ini_file.h"
#include "label_font.h"
#include "label_test_support.h"
#include "settings.h"
#include "text_helpers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <ostream>

namespace {

class LabelStorage : public LabelTest {
protected:
    QString iniPath() const { return dir.filePath(QStringLiteral("js.ini")); }
    QString appDir() const { return dir.path() + u'/'; }
    QString jpg(const QString& section) const { return dir.filePath(section + QStringLiteral(".jpg")); }

    // The settings file as text, one line per entry.
    QStringList lines() const {
        QFile f(iniPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringDecoder gbk("GB18030");
        return QString(gbk(f.readAll())).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    }

    void writeLines(const QByteArray& text) {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        settings.reload();
    }

    static QImage greenPicture() {
        QImage picture(16, 8, QImage::Format_RGB32);
        picture.fill(QColor(0, 200, 0));
        return picture;
    }

    QTemporaryDir dir;
    IniFile ini{iniPath()};
    Settings settings{ini};
    AALabel label;
};

TEST_F(LabelStorage, SaveWritesTheKeysInOrder) {
    SaveLabelFont(settings, label, LabelId::Title1, appDir());
    QStringList keys;
    for (const QString& line : lines())
        keys << line.section(u'=', 0, 0);
    EXPECT_EQ(keys, (QStringList{"[Title1]",
                                 "FontSize",
                                 "FontName",
                                 "FontColor",
                                 "FontStyle",
                                 "Alpha",
                                 "Blur",
                                 "Noise",
                                 "Spray",
                                 "Angle",
                                 "Outline",
                                 "HorzMirror",
                                 "VertMirror",
                                 "Shadow",
                                 "ShadowAlpha",
                                 "ShadowBlur",
                                 "ShadowColor",
                                 "ShadowOffsetX",
                                 "ShadowOffsetY",
                                 "Gradual",
                                 "GradualStartColor",
                                 "GradualEndColor",
                                 "GradualStyle",
                                 "Texture",
                                 "TextureMode"}));
}

TEST_F(LabelStorage, SaveWritesTheValuesInTheirEncodings) {
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(60);
    font.setBold(true);
    font.setUnderline(true);
    label.setLabelFont(font);
    label.setFontColor(qint32(0xFF000002));
    LabelEffect e;
    e.angle = -45;
    e.shadow = true;
    e.shadowColor = 0x444444;
    label.setEffect(e);
    SaveLabelFont(settings, label, LabelId::ReadOut, appDir());
    const QStringList text = lines();
    for (const char* expected :
         {"FontSize=60", "FontName=宋体", "FontColor=-16777214", "FontStyle=[fsBold,fsUnderline]", "Angle=-45",
          "Shadow=1", "Outline=0", "ShadowColor=4473924"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(LabelStorage, LoadWithoutKeysGivesTheFontDefaultsAndKeepsTheEffects) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(20);
    font.setItalic(true);
    label.setLabelFont(font);
    label.setFontColor(kRedValue);
    LabelEffect e;
    e.blur = 30;
    e.shadow = true;
    e.angle = 12;
    e.texture = true;
    e.gradualStyle = 4;
    label.setEffect(e);

    LoadLabelFont(settings, label, LabelId::Title2, appDir());
    EXPECT_EQ(label.labelFont().family(), QStringLiteral("宋体"));
    EXPECT_EQ(label.labelFont().pointSize(), 48);
    EXPECT_FALSE(label.labelFont().italic());
    EXPECT_FALSE(label.labelFont().bold());
    EXPECT_EQ(label.fontColor(), 0);
    EXPECT_EQ(label.effect(), e);
    EXPECT_FALSE(QFile::exists(iniPath())) << "loading never creates the file";
}

TEST_F(LabelStorage, SaveAndLoadRoundTrip) {
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(36);
    font.setItalic(true);
    font.setStrikeOut(true);
    label.setLabelFont(font);
    label.setFontColor(0x123456);
    LabelEffect e{/*alpha*/ 80,       /*blur*/ 5,
                  /*noise*/ 9,        /*spray*/ 3,
                  /*angle*/ -30,
                  /*outline*/ true,   /*horz*/ true,
                  /*vert*/ true,      /*shadow*/ true,
                  /*shadowAlpha*/ 40,
                  /*shadowBlur*/ 20,  /*shadowColor*/ 0x0000FF,
                  /*dx*/ -5,          /*dy*/ 7,
                  /*gradual*/ true,
                  /*start*/ 0x00FF00, /*end*/ 0xFF0000,
                  /*style*/ 3,        /*texture*/ false,
                  /*mode*/ 2,         QImage()};
    label.setEffect(e);
    SaveLabelFont(settings, label, LabelId::Note, appDir());

    AALabel loaded;
    LoadLabelFont(settings, loaded, LabelId::Note, appDir());
    EXPECT_EQ(loaded.effect(), e);
    EXPECT_EQ(loaded.fontColor(), 0x123456);
    EXPECT_EQ(loaded.labelFont().pointSize(), 36);
    EXPECT_TRUE(loaded.labelFont().italic());
    EXPECT_TRUE(loaded.labelFont().strikeOut());
    EXPECT_FALSE(loaded.labelFont().underline());
}

struct StoredRangeCase {
    const char* key;
    int stored;
    int applied;
};
void PrintTo(const StoredRangeCase& c, std::ostream* os) {
    *os << c.key << "=" << c.stored;
}

class LabelStoredRange : public LabelStorage, public ::testing::WithParamInterface<StoredRangeCase> {};

TEST_P(LabelStoredRange, OutOfRangeStylesReadAsZero) {
    LabelEffect e;
    e.gradualStyle = 2;
    e.textureMode = 1;
    label.setEffect(e);
    ini.writeInteger(QStringLiteral("Group"), QString::fromLatin1(GetParam().key), GetParam().stored);
    LoadLabelFont(settings, label, LabelId::Stage, appDir());
    const int applied =
        QByteArray(GetParam().key) == "GradualStyle" ? label.effect().gradualStyle : label.effect().textureMode;
    EXPECT_EQ(applied, GetParam().applied);
}

INSTANTIATE_TEST_SUITE_P(Keys, LabelStoredRange,
                         ::testing::Values(StoredRangeCase{"GradualStyle", 9, 0}, StoredRangeCase{"GradualStyle", 6, 0},
                                           StoredRangeCase{"GradualStyle", 5, 5}, StoredRangeCase{"TextureMode", 7, 0},
                                           StoredRangeCase{"TextureMode", 4, 0}, StoredRangeCase{"TextureMode", 3, 3}));

TEST_F(LabelStorage, SectionAndKeysAreMatchedWithoutCase) {
    writeLines("[TIMELABEL]\r\nfontsize=72\r\nFONTSTYLE=[fsBold]\r\nblur=17\r\n");
    LoadLabelFont(settings, label, LabelId::ReadOut, appDir());
    EXPECT_EQ(label.labelFont().pointSize(), 72);
    EXPECT_TRUE(label.labelFont().bold());
    EXPECT_EQ(label.effect().blur, 17);
}

TEST_F(LabelStorage, PictureIsSavedEvenWithTheTextureOffAndLoadedOnlyWithItOn) {
    LabelEffect e;
    e.texture = false;
    e.texturePicture = greenPicture();
    label.setEffect(e);
    SaveLabelFont(settings, label, LabelId::Title1, appDir());
    ASSERT_TRUE(QFile::exists(jpg(QStringLiteral("Title1"))));

    AALabel off;
    LoadLabelFont(settings, off, LabelId::Title1, appDir());
    EXPECT_TRUE(off.effect().texturePicture.isNull());

    ini.writeBool(QStringLiteral("Title1"), QStringLiteral("Texture"), true);
    AALabel on;
    LoadLabelFont(settings, on, LabelId::Title1, appDir());
    ASSERT_FALSE(on.effect().texturePicture.isNull());
    EXPECT_EQ(on.effect().texturePicture.size(), QSize(16, 8));
    const QColor c = on.effect().texturePicture.pixelColor(8, 4);
    EXPECT_NEAR(c.green(), 200, 8);
    EXPECT_LT(c.red(), 20);
}

TEST_F(LabelStorage, SaveWithoutPictureLeavesAnExistingFileAlone) {
    {
        QFile f(jpg(QStringLiteral("Title2")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    SaveLabelFont(settings, label, LabelId::Title2, appDir());
    QFile f(jpg(QStringLiteral("Title2")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("kept"));
}

TEST_F(LabelStorage, MissingPictureWithTextureOnIsSkipped) {
    LabelEffect e;
    e.texture = true;
    e.texturePicture = greenPicture();
    label.setEffect(e);
    EXPECT_NO_THROW(LoadLabelFont(settings, label, LabelId::Stage, appDir()));
    EXPECT_EQ(label.effect().texturePicture.size(), QSize(16, 8));
}

TEST_F(LabelStorage, CorruptPictureWithTextureOnThrows) {
    {
        QFile f(jpg(QStringLiteral("TimeLabel")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is not a JPEG picture");
    }
    writeLines("[TimeLabel]\r\nTexture=1\r\nFontSize=30\r\n");
    try {
        LoadLabelFont(settings, label, LabelId::ReadOut, appDir());
        FAIL() << "a picture that cannot be decoded must raise";
    } catch (const LabelPictureError& error) {
        EXPECT_EQ(error.path(), jpg(QStringLiteral("TimeLabel")));
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("TimeLabel.jpg")));
    }
    EXPECT_EQ(label.labelFont().pointSize(), 30) << "what was read before the picture is applied";

    ini.writeBool(QStringLiteral("TimeLabel"), QStringLiteral("Texture"), false);
    EXPECT_NO_THROW(LoadLabelFont(settings, label, LabelId::ReadOut, appDir()));
}

TEST_F(LabelStorage, UnwritablePictureThrowsAndStopsTheSave) {
    LabelEffect e;
    e.texturePicture = greenPicture();
    label.setEffect(e);
    const QString missingDir = dir.filePath(QStringLiteral("no/such/dir/"));
    EXPECT_THROW(SaveLabelFont(settings, label, LabelId::Title1, missingDir), LabelPictureError);
    const QStringList text = lines();
    EXPECT_TRUE(text.contains(QStringLiteral("FontSize=48")));
    EXPECT_FALSE(text.filter(QStringLiteral("Alpha=")).size() > 0) << "the effect keys come after the picture";
}

TEST_F(LabelStorage, FontSizeBelowOnePointIsDrawnAtOnePoint) {
    ini.writeInteger(QStringLiteral("Title1"), QStringLiteral("FontSize"), -8);
    LoadLabelFont(settings, label, LabelId::Title1, appDir());
    EXPECT_EQ(label.labelFont().pointSize(), 1);
    EXPECT_GT(label.height(), 0);
}

} // namespace
