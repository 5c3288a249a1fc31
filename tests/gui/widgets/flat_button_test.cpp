/*
 * Checks FlatButton's painted face against plain window colours from black to white. The face must
 * differ from the background yet let it through, lighten on hover, fade toward the background when
 * disabled, and emit clicked only while enabled. The face is sampled from a grab of the window
 * over the button's rectangle, so the sample includes the background blended under it.
 */
#include "flat_button.h"
#include "widget_test_util.h"

#include <QEnterEvent>

#include <gtest/gtest.h>

namespace {

// A button on a plain coloured window, as it stands on the background.
class FlatButtonFixture : public ::testing::TestWithParam<QColor> {
protected:
    FlatButtonFixture() {
        window.resize(200, 100);
        window.setAutoFillBackground(true);
        QPalette pal = window.palette();
        pal.setColor(QPalette::Window, GetParam());
        window.setPalette(pal);
        button->setGeometry(10, 10, 70, 26);
    }
    // A spot of the face away from the caption and the border.
    QColor face() { return window.grab(button->geometry()).toImage().pixelColor(4, 4); }

    QWidget window;
    // Declared after window, so window exists when the button is created as its child and owns it.
    FlatButton* button = new FlatButton(QStringLiteral("开始"), &window);
};

// Sum of the three channels: 0 for black, up to 765 for white.
int lightness(const QColor& c) {
    return c.red() + c.green() + c.blue();
}

TEST_P(FlatButtonFixture, FaceStandsOutFromTheBackgroundAndLetsItThrough) {
    const QColor f = face();
    EXPECT_NE(f, GetParam()) << "the face must be visible";
    // flatButtonFace returns the face colour for the given flags. A painted pixel equal to it
    // would mean that no background blends in.
    EXPECT_NE(f, flatButtonFace(true, false, false).toRgb()) << "the face must be translucent";
}

TEST_P(FlatButtonFixture, HoverLightensTheFace) {
    const int normal = lightness(face());
    // sendEvent delivers synchronously, so isHovered and the face can be checked at once without
    // showing the window.
    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(button, &enter);
    EXPECT_TRUE(button->isHovered());
    EXPECT_GT(lightness(face()), normal);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(button->isHovered());
    EXPECT_EQ(lightness(face()), normal);
}

TEST_P(FlatButtonFixture, DisabledFaceIsFainter) {
    const QColor enabled = face();
    button->setEnabled(false);
    const QColor disabled = face();
    const auto distance = [&](const QColor& c) { return std::abs(lightness(c) - lightness(GetParam())); };
    // Fainter means that the disabled face is closer in lightness to the background than the
    // enabled face is.
    EXPECT_LT(distance(disabled), distance(enabled));
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, FlatButtonFixture,
                         ::testing::Values(QColor(Qt::black), QColor(0xA6, 0xCA, 0xF0), QColor(Qt::red),
                                           QColor(Qt::white)));

TEST(FlatButton, ClickIsSignalledOnlyWhenEnabled) {
    QWidget window;
    auto* button = new FlatButton(QStringLiteral("停止"), &window);
    button->resize(70, 26);
    int clicks = 0;
    QObject::connect(button, &FlatButton::clicked, [&] { ++clicks; });
    sendClick(button, {10, 10});
    EXPECT_EQ(clicks, 1);
    button->setEnabled(false);
    sendClick(button, {10, 10});
    EXPECT_EQ(clicks, 1);
    // Disabling the button must not change its caption.
    EXPECT_EQ(button->text(), QStringLiteral("停止"));
}

} // namespace
