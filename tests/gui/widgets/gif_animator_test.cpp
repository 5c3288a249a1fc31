/*
 * Checks GifAnimator with a two-frame looping GIF written to a temporary directory. The tests
 * cover loading, taking the picture's size, playing past the first frame when shown, playing on
 * after the file is deleted, rejecting broken files while keeping the earlier picture, emptying on
 * clear() and signalling clicks. Frames are read through grab() at pixel (1, 1): red for the first
 * frame, blue for the second.
 */
#include "gif_animator.h"
#include "widget_test_util.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A 4 x 3 GIF of two frames, red then blue, looping.
const unsigned char kTinyGif[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x04, 0x00, 0x03, 0x00, 0xf0, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x21, 0xf9, 0x04, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x21, 0xff, 0x0b, 0x4e, 0x45, 0x54, 0x53, 0x43, 0x41, 0x50, 0x45,
    0x32, 0x2e, 0x30, 0x03, 0x01, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x03, 0x00, 0x00, 0x02,
    0x03, 0x84, 0x8f, 0x56, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x04,
    0x00, 0x03, 0x00, 0x80, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x02, 0x03, 0x84, 0x8f, 0x56, 0x00, 0x3b};

class GifFixture : public ::testing::Test {
protected:
    // Writes raw bytes so the tests can build files that no GIF writer would produce, and returns
    // the path.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QString tinyGif() {
        return writeFile(QStringLiteral("tiny.gif"),
                         QByteArray(reinterpret_cast<const char*>(kTinyGif), int(sizeof(kTinyGif))));
    }

    QTemporaryDir dir;
    QWidget window;
    // Created as a child of window, which deletes it. window is declared first, so it already
    // exists here.
    GifAnimator* gif = new GifAnimator(&window);
};

TEST_F(GifFixture, ValidGifLoadsAndTakesItsSize) {
    ASSERT_TRUE(gif->loadFile(tinyGif()));
    EXPECT_FALSE(gif->isEmpty());
    EXPECT_EQ(gif->size(), QSize(4, 3));
    EXPECT_EQ(gif->frameCount(), 2);
    const QImage first = gif->grab().toImage();
    EXPECT_EQ(first.pixelColor(1, 1), QColor(Qt::red));
}

TEST_F(GifFixture, PlaysItsFrames) {
    ASSERT_TRUE(gif->loadFile(tinyGif()));
    window.show();
    // The second frame appears only once the animation advances, which needs the event loop.
    // waitUntil runs the loop for up to five seconds.
    EXPECT_TRUE(waitUntil([&] { return gif->grab().toImage().pixelColor(1, 1) == QColor(Qt::blue); }));
}

TEST_F(GifFixture, FileMayVanishWhileItPlays) {
    const QString path = tinyGif();
    ASSERT_TRUE(gif->loadFile(path));
    // The file is removed after loading, and the frames must still advance, so playing must not
    // depend on reading the file again.
    QFile::remove(path);
    window.show();
    EXPECT_TRUE(waitUntil([&] { return gif->grab().toImage().pixelColor(1, 1) == QColor(Qt::blue); }));
}

struct BadGif {
    const char* name;
    QByteArray bytes;
};
void PrintTo(const BadGif& b, std::ostream* os) {
    *os << b.name;
}

class UnloadableGifs : public GifFixture, public ::testing::WithParamInterface<BadGif> {};

// Loading the valid GIF first shows that a failed load leaves the previous picture and its 4 x 3
// size in place.
TEST_P(UnloadableGifs, FailAndKeepTheEarlierPicture) {
    ASSERT_TRUE(gif->loadFile(tinyGif()));
    EXPECT_FALSE(gif->loadFile(writeFile(QLatin1String(GetParam().name), GetParam().bytes)));
    EXPECT_FALSE(gif->isEmpty());
    EXPECT_EQ(gif->size(), QSize(4, 3));
}

// Text under a GIF name, an empty file and a truncated file must all fail.
INSTANTIATE_TEST_SUITE_P(Files, UnloadableGifs,
                         ::testing::Values(BadGif{"garbage.gif", QByteArray("GIF? no, plain text pretending")},
                                           BadGif{"empty.gif", QByteArray()},
                                           // a valid header and screen descriptor, then nothing
                                           BadGif{"cut.gif", QByteArray::fromHex("47494638396104000300f00000")}));

// A fresh animator stays empty after a failed load.
TEST_F(GifFixture, MissingFileFails) {
    EXPECT_FALSE(gif->loadFile(dir.filePath(QStringLiteral("none.gif"))));
    EXPECT_TRUE(gif->isEmpty());
}

// clear() must drop the frames and the stored file name together.
TEST_F(GifFixture, ClearEmptiesThePicture) {
    ASSERT_TRUE(gif->loadFile(tinyGif()));
    gif->clear();
    EXPECT_TRUE(gif->isEmpty());
    EXPECT_EQ(gif->frameCount(), 0);
    EXPECT_TRUE(gif->fileName().isEmpty());
}

// The tag is a plain number set by the caller and must survive a click.
TEST_F(GifFixture, ClickIsSignalledAndTagKept) {
    ASSERT_TRUE(gif->loadFile(tinyGif()));
    gif->setTag(6);
    int clicks = 0;
    QObject::connect(gif, &GifAnimator::clicked, [&] { ++clicks; });
    sendClick(gif, {1, 1});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(gif->tag(), 6);
}

} // namespace
