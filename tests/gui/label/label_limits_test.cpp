// The label with the default font in bold, and with sizes far beyond any screen.
#include "aa_label.h"
#include "label_test_support.h"

#include <QFile>

#include <climits>
#include <ostream>

namespace {

// The ink of the picture: the sum of its alpha.
qint64 inkOf(const QImage& image) {
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qAlpha(image.pixel(x, y));
    return sum;
}

struct BoldCase {
    const char* name;
    int angle; // a turned text is drawn whole, an upright one from its glyphs
    bool shadow;
};
void PrintTo(const BoldCase& c, std::ostream* os) {
    *os << c.name;
}

class LabelBold : public LabelTest, public ::testing::WithParamInterface<BoldCase> {};

// The default font maps to WenQuanYi Micro Hei, which has no bold face: bold
// is drawn emboldened, thicker than the regular text.
TEST_P(LabelBold, DefaultFontDrawsBoldThicker) {
    const auto ink = [](bool bold) {
        AALabel label;
        QFont font(QStringLiteral("宋体"));
        font.setPointSize(40);
        font.setBold(bold);
        label.setLabelFont(font);
        LabelEffect e;
        e.angle = GetParam().angle;
        e.shadow = GetParam().shadow;
        e.blur = GetParam().shadow ? 10 : 0;
        label.setEffect(e);
        label.setCaption(QStringLiteral("WWWWW"));
        return inkOf(label.renderedImage());
    };
    const qint64 regular = ink(false);
    ASSERT_GT(regular, 0);
    EXPECT_GT(double(ink(true)), 1.15 * double(regular));
}

INSTANTIATE_TEST_SUITE_P(Ways, LabelBold,
                         ::testing::Values(BoldCase{"upright", 0, false}, BoldCase{"turned", 90, false},
                                           BoldCase{"blurred_with_shadow", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Peak memory of this process, from the kernel.
qint64 peakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

class LabelHugeSize : public LabelTest, public ::testing::WithParamInterface<int> {};

// A stored size of any value draws a picture of a bounded size: the process
// stays far under 200 MB.
TEST_P(LabelHugeSize, DrawsABoundedPicture) {
    AALabel label;
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(GetParam());
    label.setLabelFont(font);
    LabelEffect e;
    e.shadow = true;
    e.blur = 10;
    e.gradual = true;
    label.setEffect(e);
    label.setCaption(QStringLiteral("100:00:00"));
    const QImage image = label.renderedImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), label.size());
    EXPECT_LE(image.sizeInBytes(), qint64(64) << 20);
    EXPECT_GT(inkOf(image.scaled(image.size() / 8)), 0) << "the text is still drawn";
    label.setCaption(QStringLiteral("红色计时超时"));
    EXPECT_LE(label.renderedImage().sizeInBytes(), qint64(64) << 20);
    EXPECT_LT(peakKiB(), 200 * 1024);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LabelHugeSize, ::testing::Values(2000, 100000, INT_MAX));

} // namespace
