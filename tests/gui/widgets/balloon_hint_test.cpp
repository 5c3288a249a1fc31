/*
 * Checks BalloonHint, a timed popup that points at a target widget. The tests cover its header and
 * text, how long it stays, replacing its contents, its close button, where it is placed relative
 * to the target, and that it does not take the focus. The fixture shows a window with one target
 * child. showAt() takes the target, the header, the text and a time in milliseconds.
 * remainingTime() reports the milliseconds left, or -1 once the balloon has hidden.
 */
#include "balloon_hint.h"
#include "widget_test_util.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class BalloonFixture : public ::testing::Test {
protected:
    BalloonFixture() {
        window.setGeometry(100, 50, 400, 300);
        target = new QWidget(&window);
        target->setGeometry(50, 20, 200, 60);
        window.show();
    }
    QWidget window;
    QWidget* target = nullptr;
    // Declared after window, so it is destroyed first and removes itself from its parent before
    // window deletes its children. A stack object destroyed after its parent would be deleted
    // twice.
    BalloonHint balloon{&window};
};

TEST_F(BalloonFixture, ShowsHeaderAndTextAndNamesItselfByThem) {
    balloon.showAt(target, QStringLiteral("提示"), QStringLiteral("不支持的背景图片：a.wmf"), 2000);
    EXPECT_TRUE(balloon.isVisible());
    EXPECT_EQ(balloon.header(), QStringLiteral("提示"));
    EXPECT_EQ(balloon.text(), QStringLiteral("不支持的背景图片：a.wmf"));
    EXPECT_EQ(balloon.accessibleName(), QStringLiteral("提示\n不支持的背景图片：a.wmf"));
    // Some time may pass after showAt, so only the full 2000 ms as an upper bound and a loose
    // lower bound are checked.
    EXPECT_GT(balloon.remainingTime(), 1000);
    EXPECT_LE(balloon.remainingTime(), 2000);
}

TEST_F(BalloonFixture, HidesAfterItsTime) {
    QElapsedTimer clock;
    clock.start();
    balloon.showAt(target, QStringLiteral("提示"), QStringLiteral("x"), 150);
    ASSERT_TRUE(balloon.isVisible());
    ASSERT_TRUE(waitUntil([&] { return !balloon.isVisible(); }));
    // Allows 10 ms of slack against the 150 ms asked for.
    EXPECT_GE(clock.elapsed(), 140);
    EXPECT_EQ(balloon.remainingTime(), -1);
}

TEST_F(BalloonFixture, SecondShowReplacesTheFirstAndRestartsTheTime) {
    balloon.showAt(target, QStringLiteral("提示"), QStringLiteral("first"), 100);
    balloon.showAt(target, QStringLiteral("提示"), QStringLiteral("second"), 6000);
    EXPECT_EQ(balloon.text(), QStringLiteral("second"));
    EXPECT_GT(balloon.remainingTime(), 5000);
}

TEST_F(BalloonFixture, LineBreaksWrittenAsLineFeedCarriageReturnShowOnce) {
    // Both orders of carriage return and line feed collapse into a single line feed.
    balloon.showAt(target, QStringLiteral("提示"), QStringLiteral("one\n\rtwo\r\nthree"), 1000);
    EXPECT_EQ(balloon.text(), QStringLiteral("one\ntwo\nthree"));
}

TEST_F(BalloonFixture, CloseButtonHidesIt) {
    balloon.showAt(target, QStringLiteral("提示"), QStringLiteral("x"), 6000);
    auto* close = balloon.findChild<QToolButton*>();
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_FALSE(balloon.isVisible());
}

TEST_F(BalloonFixture, PointsAtTheTargetFromBelowWhenThereIsRoom) {
    balloon.showAt(target, QStringLiteral("提示"), QStringLiteral("x"), 1000);
    const QRect t(target->mapToGlobal(QPoint(0, 0)), target->size());
    // QRect::bottom() is top + height - 1, so the balloon's top row meets the target's last row.
    // Horizontally the balloon must span the target's centre.
    EXPECT_EQ(balloon.y(), t.bottom());
    EXPECT_LE(balloon.x(), t.center().x());
    EXPECT_GE(balloon.x() + balloon.width(), t.center().x());
}

TEST_F(BalloonFixture, PointsFromAboveAtATargetNearTheScreensBottom) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Puts the window's bottom edge on the last usable screen row and the target at the bottom of
    // the window, leaving no room below it.
    window.move(100, screen.bottom() - window.height() + 1);
    target->move(50, window.height() - target->height());
    balloon.showAt(target, QStringLiteral("提示"), QStringLiteral("x"), 1000);
    const QRect t(target->mapToGlobal(QPoint(0, 0)), target->size());
    EXPECT_EQ(balloon.y() + balloon.height(), t.top());
}

TEST_F(BalloonFixture, DoesNotTakeTheFocus) {
    window.activateWindow();
    balloon.showAt(target, QStringLiteral("提示"), QStringLiteral("x"), 1000);
    EXPECT_TRUE(balloon.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(balloon.focusPolicy(), Qt::NoFocus);
}

} // namespace
