/*
 * Checks how BackgroundWidget paints into a 201 x 101 window: where each of the ten gradient
 * directions puts its colours, how pictures in five styles sit over the gradient, and when the
 * gradient is rendered again or skipped. It also covers clicks and picture files. Each fixture
 * builds the widget as a child of a plain QWidget and reads its pixels through grab(), which
 * paints even while the window is hidden. Only the tests that need real paint events or a screen
 * grab show the window. Parameterised suites feed tables of cases, each printed through a PrintTo
 * overload so that a failure names its case.
 */
#include "background_widget.h"
#include "event_counter.h"
#include "widget_test_util.h"

#include <QFile>
#include <QImageWriter>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// Printers for the enum values, called by the case printers below so that a failing parameter
// shows its direction or style rather than raw bytes.
void PrintTo(GradientDirection d, std::ostream* os);
void PrintTo(PictureStyle s, std::ostream* os);

namespace {

constexpr qint32 kRed = 0x0000FF; // stored colour values: red in the lowest byte
constexpr qint32 kBlue = 0xFF0000;

// Expected colour at fraction t of the way from pure red to pure blue, rounded half up: mix(0.5)
// gives 255 * 0.5 + 0.5 = 128 in red and in blue, so #800080, and green stays 0.
QColor mix(double t) {
    return QColor(int(255 * (1 - t) + 0.5), 0, int(255 * t + 0.5));
}

// A background on a 201 x 101 window, red at the start and blue at the stop,
// so the centre lines fall on whole pixels.
class BackgroundFixture : public ::testing::Test {
protected:
    // Red at the start and blue at the stop match mix(), so the tables below only need to name the
    // fraction t. bg is owned by window through the parent link and is deleted with it.
    BackgroundFixture() {
        window.resize(201, 101);
        bg = new BackgroundWidget(&window);
        bg->setGradientColors(kRed, kBlue);
    }
    // grab() renders the widget through its own paint path, so the pixels are the ones the widget
    // draws even while the window stays hidden.
    QImage shot() { return bg->grab().toImage(); }

    QWidget window;
    BackgroundWidget* bg = nullptr;
};

struct Sample {
    QPoint at;
    double t; // 0 start colour, 1 stop colour
};

struct GradientCase {
    GradientDirection direction;
    std::vector<Sample> samples;
};
// Only the direction is printed, because the sample list would make the case names unreadable.
void PrintTo(const GradientCase& c, std::ostream* os) {
    PrintTo(c.direction, os);
}

class GradientDirections : public BackgroundFixture, public ::testing::WithParamInterface<GradientCase> {};

// Each sample is compared with near() rather than for equality because interpolated colours may
// round a step off. The message prints both colours as #rrggbb.
TEST_P(GradientDirections, PutsEachColourWhereTheDirectionSays) {
    bg->setGradientDirection(GetParam().direction);
    const QImage image = shot();
    for (const Sample& s : GetParam().samples) {
        const QColor got = image.pixelColor(s.at);
        EXPECT_TRUE(near(got, mix(s.t))) << "at " << s.at.x() << "," << s.at.y() << " got " << got.name().toStdString()
                                         << " want " << mix(s.t).name().toStdString();
    }
}

// On 201 x 101 the centre is exactly (100, 50), so half-way points fall on whole pixels. For
// HorizontalEnd the colour runs from top to bottom, and row 50 is 50 / 100 = 0.5 of the way, hence
// t = 0.5 at (100, 50). The centre directions start on the middle line and reach the stop colour
// at both edges. The diagonals put the two off corners at 0.5, and every box kind starts at (100,
// 50).
INSTANTIATE_TEST_SUITE_P(
    AllTen, GradientDirections,
    ::testing::Values(
        GradientCase{GradientDirection::HorizontalEnd, {{{0, 0}, 0}, {{200, 0}, 0}, {{100, 100}, 1}, {{100, 50}, 0.5}}},
        GradientCase{GradientDirection::VerticalEnd, {{{0, 50}, 0}, {{0, 100}, 0}, {{200, 50}, 1}, {{100, 0}, 0.5}}},
        GradientCase{GradientDirection::HorizontalCenter,
                     {{{100, 50}, 0}, {{0, 50}, 0}, {{100, 0}, 1}, {{100, 100}, 1}, {{100, 25}, 0.5}}},
        GradientCase{GradientDirection::VerticalCenter,
                     {{{100, 50}, 0}, {{100, 0}, 0}, {{0, 50}, 1}, {{200, 50}, 1}, {{50, 50}, 0.5}}},
        GradientCase{GradientDirection::DiagonalDown, {{{0, 0}, 0}, {{200, 100}, 1}, {{200, 0}, 0.5}, {{0, 100}, 0.5}}},
        GradientCase{GradientDirection::DiagonalUp, {{{0, 100}, 0}, {{200, 0}, 1}, {{0, 0}, 0.5}, {{200, 100}, 0.5}}},
        GradientCase{GradientDirection::HorizontalBox,
                     {{{100, 50}, 0}, {{0, 50}, 1}, {{100, 0}, 1}, {{200, 100}, 1}, {{50, 50}, 0.5}, {{100, 25}, 0.5}}},
        GradientCase{GradientDirection::VerticalBox, {{{100, 50}, 0}, {{100, 0}, 1}, {{60, 50}, 1}, {{0, 0}, 1}}},
        GradientCase{GradientDirection::SquareBox,
                     {{{100, 50}, 0}, {{50, 50}, 1}, {{100, 0}, 1}, {{75, 50}, 0.5}, {{100, 25}, 0.5}}},
        GradientCase{GradientDirection::BigSquareBox,
                     {{{100, 50}, 0}, {{0, 50}, 1}, {{100, 0}, 0.5}, {{50, 50}, 0.5}}}));

// At the ends of the gradient there is no interpolation, so exact equality holds: row 0 shows the
// start colour and row 100 the stop colour. The positive value is packed with red in the lowest
// byte, as kRed is. The negative value is not a packed colour; the colour it maps to is checked
// here by its expected RGB.
TEST_F(BackgroundFixture, SystemColourValueDrawsTheTablesColour) {
    bg->setGradientDirection(GradientDirection::HorizontalEnd);
    bg->setGradientColors(15780518, -16777214); // sky blue to the active caption colour
    const QImage image = shot();
    EXPECT_EQ(image.pixelColor(50, 0), QColor(0xA6, 0xCA, 0xF0));
    EXPECT_EQ(image.pixelColor(50, 100), QColor(0x99, 0xB4, 0xD1));
}

// Showing the window delivers the resize events that the widget follows. After that, resizing the
// visible parent changes bg's geometry at once, and the grabbed image takes the new size.
TEST_F(BackgroundFixture, FillsItsParentAndFollowsItsSize) {
    window.show();
    EXPECT_EQ(bg->geometry(), window.rect());
    window.resize(320, 240);
    EXPECT_EQ(bg->geometry(), QRect(0, 0, 320, 240));
    EXPECT_EQ(shot().size(), QSize(320, 240));
}

// gradientRenderCount counts how often the gradient itself was rendered. It is read only after the
// first shot, so the initial render is not counted. A second grab, and turning on a picture when
// none is loaded, must reuse the stored result. A new colour pair or a new size must each force
// exactly one more render.
TEST_F(BackgroundFixture, RepaintOfAnUnchangedBackgroundReusesTheGradient) {
    shot();
    const int first = bg->gradientRenderCount();
    shot();
    bg->setShowPicture(true); // the gradient itself does not change
    shot();
    EXPECT_EQ(bg->gradientRenderCount(), first);
    bg->setGradientColors(kBlue, kRed);
    shot();
    EXPECT_EQ(bg->gradientRenderCount(), first + 1);
    window.resize(150, 80);
    shot();
    EXPECT_EQ(bg->gradientRenderCount(), first + 2);
}

// The window gets a yellow self-filled background and a transparent child over part of the
// gradient. When the child repaints, whatever lies beneath it is repainted too. With the gradient
// covering the window, the window itself must receive no paint event. EventCounter is created only
// after the first frame has been painted and pending events processed, so start-up paints are not
// counted.
TEST_F(BackgroundFixture, AnOpaqueFrameSparesTheWindowItsOwnFill) {
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Qt::yellow);
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    auto* over = new QWidget(&window); // a transparent child, as the read-out is
    over->setGeometry(50, 20, 40, 30);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return window.isVisible(); }));
    window.repaint(); // the first frame
    QApplication::processEvents();
    EventCounter counter(&window, QEvent::Paint);
    over->update();
    QApplication::processEvents();
    EXPECT_EQ(counter.count, 0) << "the window filled an area its gradient hides";

    // Without the gradient the window's own colour is the background, from the first repaint on.
    bg->setShowGradient(false);
    // Hiding the gradient must trigger a repaint in which the window paints its own fill.
    QApplication::processEvents();
    EXPECT_GT(counter.count, 0);
    // Reset so that the next check counts only the paints caused by the child's update.
    counter.count = 0;
    over->update();
    QApplication::processEvents();
    EXPECT_GT(counter.count, 0);
    // (60, 30) lies inside the child's rectangle, where the window's yellow now shows through.
    EXPECT_EQ(window.grab().toImage().pixelColor(60, 30), QColor(Qt::yellow));
}

// sendDoubleClick sends press, release, double-click and release. Only the first press and release
// count as a click, so clicks ends at 2 and doubles at 1.
TEST_F(BackgroundFixture, ClickAndDoubleClickAreSignalled) {
    int clicks = 0;
    int doubles = 0;
    QObject::connect(bg, &BackgroundWidget::clicked, [&] { ++clicks; });
    QObject::connect(bg, &BackgroundWidget::doubleClicked, [&] { ++doubles; });
    sendClick(bg);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubles, 0);
    sendDoubleClick(bg);
    EXPECT_EQ(clicks, 2); // the first click of the pair, not the release after the double-click
    EXPECT_EQ(doubles, 1);
}

// Pictures: a 20 x 10 green picture over the red-to-blue gradient.
class PictureFixture : public BackgroundFixture {
protected:
    // The green picture is written as a PNG into the temporary directory, which is removed with
    // the fixture.
    PictureFixture() {
        QImage green(20, 10, QImage::Format_RGB32);
        green.fill(Qt::green);
        pngPath = dir.filePath(QStringLiteral("green.png"));
        green.save(pngPath);
    }
    // Writes raw bytes under the given name in the temporary directory and returns the path, so
    // tests can build files that no image writer would produce.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    QString pngPath;
};

struct PictureCase {
    PictureStyle style;
    std::vector<std::pair<QPoint, bool>> greenAt; // true: the picture, false: the gradient
};
void PrintTo(const PictureCase& c, std::ostream* os) {
    PrintTo(c.style, os);
}

class PictureStyles : public PictureFixture, public ::testing::WithParamInterface<PictureCase> {};

// A pixel counts as the picture only if it is exactly green.
TEST_P(PictureStyles, PlaceThePictureOverTheGradient) {
    ASSERT_TRUE(bg->loadPicture(pngPath));
    bg->setPictureStyle(GetParam().style);
    bg->setShowPicture(true);
    const QImage image = shot();
    for (const auto& [at, green] : GetParam().greenAt) {
        const bool isGreen = image.pixelColor(at) == QColor(Qt::green);
        EXPECT_EQ(isGreen, green) << "at " << at.x() << "," << at.y();
    }
}

// For the 20 x 10 picture: Center covers the middle (100, 50) but not the corner. Clip draws the
// picture once at native size from the top-left, so (19, 9) is its last pixel and (100, 50) is
// gradient. Fill and Stretch reach both far corners. Tiled repeats the picture, so (25, 15) falls
// at (5, 5) of the second tile in each direction.
INSTANTIATE_TEST_SUITE_P(
    AllFive, PictureStyles,
    ::testing::Values(PictureCase{PictureStyle::Center, {{{100, 50}, true}, {{0, 0}, false}}},
                      PictureCase{PictureStyle::Clip, {{{0, 0}, true}, {{19, 9}, true}, {{100, 50}, false}}},
                      PictureCase{PictureStyle::Fill, {{{0, 0}, true}, {{200, 100}, true}}},
                      PictureCase{PictureStyle::Stretch, {{{0, 0}, true}, {{200, 100}, true}}},
                      PictureCase{PictureStyle::Tiled, {{{0, 0}, true}, {{25, 15}, true}, {{200, 100}, true}}}));

struct CoverCase {
    const char* name;
    QImage::Format format;
    bool oneClearPixel;
    PictureStyle style;
    bool gradientShows;
};
// Prints only the name, since it already states the format and the flags.
void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds its pictures in memory through setPicture, so it needs no file and derives from
// BackgroundFixture directly.
class PictureCover : public BackgroundFixture, public ::testing::WithParamInterface<CoverCase> {};

// The gradient must be rendered once when any part of it can show, and not at all when the picture
// hides it. The centre pixel is green in every case, since each style used here covers the middle.
TEST_P(PictureCover, AGradientHiddenByThePictureIsNotDrawn) {
    const CoverCase& c = GetParam();
    QImage picture(20, 10, c.format);
    picture.fill(Qt::green);
    if (c.oneClearPixel)
        picture.setPixelColor(3, 3, Qt::transparent);
    bg->setPicture(picture);
    bg->setPictureStyle(c.style);
    bg->setShowPicture(true);
    const QImage image = shot();
    EXPECT_EQ(bg->gradientRenderCount(), c.gradientShows ? 1 : 0);
    EXPECT_EQ(image.pixelColor(bg->width() / 2, bg->height() / 2), QColor(Qt::green));
}

// Whether the gradient is skipped depends on the pixels, not the format. RGB32 holds no alpha, and
// ARGB32 and RGBA64 are opaque when filled solid, so the first three cases skip the gradient. One
// clear pixel, or a centred picture that leaves the edges open, lets the gradient show.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureCover,
    ::testing::Values(CoverCase{"opaque RGB32 stretched", QImage::Format_RGB32, false, PictureStyle::Stretch, false},
                      CoverCase{"opaque ARGB32 filling", QImage::Format_ARGB32, false, PictureStyle::Fill, false},
                      CoverCase{"opaque 16-bit RGBA tiled", QImage::Format_RGBA64, false, PictureStyle::Tiled, false},
                      CoverCase{"one clear pixel", QImage::Format_ARGB32, true, PictureStyle::Stretch, true},
                      CoverCase{"opaque but centred", QImage::Format_RGB32, false, PictureStyle::Center, true}));

// Compares a screen grab after a full paint with one taken after repainting only a region of two
// rectangles on the diagonal gradient. The repainted pixels must equal those of the whole frame.
TEST_F(BackgroundFixture, AnAreaOfSeveralRectanglesShowsWhatAWholeRepaintShows) {
    bg->setGradientDirection(GradientDirection::DiagonalDown);
    window.show();
    QCoreApplication::processEvents();
    QScreen* screen = window.screen();
    const QImage whole = screen->grabWindow(window.winId()).toImage();
    bg->repaint(QRegion(10, 0, 40, 101) + QRegion(120, 30, 60, 50));
    EXPECT_EQ(screen->grabWindow(window.winId()).toImage(), whole);
}

// Red on the left half, blue on the right: where a stretched picture lands shows.
QImage twoHalves(QImage::Format format) {
    // 64 x 32 pixels: columns 0 to 31 are red and columns 32 to 63 are blue.
    QImage image(64, 32, format);
    image.fill(Qt::blue);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width() / 2; ++x)
            image.setPixelColor(x, y, Qt::red);
    return image;
}

// bg loads the halves from a PNG, which is far smaller than its decoded pixels, so the widget lets
// the pixels go and must decode the file again when it needs them. kept gets the same image in
// memory and serves as the reference. At each size the stretched picture must match the reference
// exactly, with red near the top-left and blue near the bottom-right. picture() must still return
// the original pixels afterwards.
TEST_F(PictureFixture, PixelsLetGoAreDecodedAgainForANewSize) {
    const QString path = dir.filePath(QStringLiteral("halves.png"));
    ASSERT_TRUE(twoHalves(QImage::Format_RGB32).save(path));
    ASSERT_TRUE(bg->loadPicture(path));
    bg->setShowPicture(true);
    QWidget keptWindow;
    auto* kept = new BackgroundWidget(&keptWindow); // the same picture with its pixels held
    kept->setPicture(twoHalves(QImage::Format_RGB32));
    kept->setShowPicture(true);

    // Two different sizes, so the picture has to be scaled again after its pixels were let go.
    for (const QSize size : {QSize(201, 101), QSize(333, 77)}) {
        window.resize(size);
        keptWindow.resize(size);
        const QImage shown = shot();
        EXPECT_FALSE(bg->holdsPicturePixels()) << "a PNG this plain is far smaller than its pixels";
        EXPECT_EQ(shown, kept->grab().toImage());
        EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::red));
        EXPECT_EQ(shown.pixelColor(size.width() - 5, size.height() - 5), QColor(Qt::blue));
    }
    EXPECT_EQ(bg->picture(), twoHalves(QImage::Format_RGB32));
}

// A picture whose file is no smaller than its pixels, so the widget is expected to keep the
// pixels. Each pixel takes the next value of a linear congruential sequence, keeping its upper 24
// bits as RGB with alpha forced to 0xff, so the content has no pattern.
TEST_F(PictureFixture, AFileNoSmallerThanItsPixelsKeepsThePixels) {
    QImage noise(64, 64, QImage::Format_RGB32);
    quint32 seed = 1;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, 0xff000000u | (seed = seed * 1664525u + 1013904223u) >> 8);
    const QString path = dir.filePath(QStringLiteral("noise.bmp"));
    ASSERT_TRUE(noise.save(path));
    ASSERT_TRUE(bg->loadPicture(path));
    bg->setShowPicture(true);
    shot();
    EXPECT_TRUE(bg->holdsPicturePixels());
    EXPECT_EQ(bg->picture(), noise);
}

TEST_F(PictureFixture, PictureOffShowsTheGradientAgain) {
    ASSERT_TRUE(bg->loadPicture(pngPath));
    bg->setShowPicture(true);
    EXPECT_EQ(shot().pixelColor(0, 0), QColor(Qt::green));
    bg->setShowPicture(false);
    // With the picture off, the corner goes back to the gradient's start colour.
    EXPECT_TRUE(near(shot().pixelColor(0, 0), mix(0)));
}

class PictureFormats : public PictureFixture, public ::testing::WithParamInterface<const char*> {};

// The image is written by Qt's writer for the extension and then loaded back. The ASSERT tells a
// missing writer apart from a failing load.
TEST_P(PictureFormats, LoadByTheirExtension) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString path = dir.filePath(QStringLiteral("pic.") + QLatin1String(GetParam()));
    ASSERT_TRUE(image.save(path)) << "no writer for " << GetParam();
    EXPECT_TRUE(bg->loadPicture(path));
    EXPECT_EQ(bg->picture().size(), QSize(16, 16));
}

// Each string becomes the file extension.
INSTANTIATE_TEST_SUITE_P(Readers, PictureFormats,
                         ::testing::Values("png", "bmp", "jpg", "jpeg", "ico", "tiff", "webp"));

struct BadPicture {
    const char* name;
    QByteArray bytes;
};
void PrintTo(const BadPicture& b, std::ostream* os) {
    *os << b.name;
}

class UnloadablePictures : public PictureFixture, public ::testing::WithParamInterface<BadPicture> {};

// A good picture is loaded first, so the check proves that a failed load leaves the 20 x 10
// picture in place.
TEST_P(UnloadablePictures, FailAndKeepTheEarlierPicture) {
    ASSERT_TRUE(bg->loadPicture(pngPath));
    const QString path = writeFile(QLatin1String(GetParam().name), GetParam().bytes);
    EXPECT_FALSE(bg->loadPicture(path));
    EXPECT_EQ(bg->picture().size(), QSize(20, 10));
}

// Each file must fail to load: text under a picture extension, a run of one byte, the metafile
// headers, an empty file and a truncated PNG.
INSTANTIATE_TEST_SUITE_P(
    Files, UnloadablePictures,
    ::testing::Values(BadPicture{"garbage.jpg", QByteArray("this is not a picture at all, only text")},
                      BadPicture{"garbage.png", QByteArray(300, 'x')},
                      // a placeable metafile header: there is no reader for metafiles
                      BadPicture{"drawing.wmf", QByteArray::fromHex("d7cdc69a0000000000002003c00108000000")},
                      BadPicture{"drawing.emf", QByteArray::fromHex("010000006c000000")},
                      BadPicture{"empty.bmp", QByteArray()},
                      BadPicture{"cut.png", QByteArray::fromHex("89504e470d0a1a0a0000000d49484452")}));

// A path that does not exist and the directory itself must both fail.
TEST_F(PictureFixture, MissingFileOrDirectoryFails) {
    EXPECT_FALSE(bg->loadPicture(dir.filePath(QStringLiteral("nothing.png"))));
    EXPECT_FALSE(bg->loadPicture(dir.path()));
}

} // namespace
