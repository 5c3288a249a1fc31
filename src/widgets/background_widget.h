#pragma once

#include "background_style.h"
#include "gradient_field.h"

#include "left_click.h"
#include "picture_decoder.h"
#include <QImage>
#include <QPixmap>

#include <QWidget>

class QPainter;

// The window's background: a two-colour gradient, a picture over it, or both.
// It keeps itself the size of its parent and lies under its siblings. The
// finished frame is kept until something drawn changes, so repainting an
// unchanged background only copies it to the screen; the gradient alone is
// drawn straight into the repainted area from a few kilobytes of tables.
class BackgroundWidget : public QWidget {
    Q_OBJECT
public:
    explicit BackgroundWidget(QWidget* parent = nullptr);

    // Gradient colours as stored colour values (0x00BBGGRR or 0xFF0000nn).
    qint32 gradientStartColor() const { return m_startColor; }
    qint32 gradientStopColor() const { return m_stopColor; }
    void setGradientStartColor(qint32 colorValue);
    void setGradientStopColor(qint32 colorValue);
    void setGradientColors(qint32 startValue, qint32 stopValue);

    GradientDirection gradientDirection() const { return m_direction; }
    void setGradientDirection(GradientDirection direction);

    PictureStyle pictureStyle() const { return m_pictureStyle; }
    void setPictureStyle(PictureStyle style);

    bool showGradient() const { return m_showGradient; }
    void setShowGradient(bool on);
    bool showPicture() const { return m_showPicture; }
    void setShowPicture(bool on);

    // Reads the picture with the decoder its extension names (one larger than
    // the reader decodes whole comes scaled to the screen). Returns false,
    // keeping the earlier picture, when the file cannot be read or decoded.
    bool loadPicture(const QString& path);
    void setPicture(QImage picture);
    // A picture with its file: while the file's bytes take far less memory
    // than its pixels, the pixels are let go once the frame is drawn and
    // decoded again from the bytes when another frame needs them.
    void setPicture(DecodedPicture picture);
    void clearPicture();
    QImage picture() const;

    // Design tag, 0 for the background.
    int tag() const { return 0; }

    // How often the gradient's tables were computed; lets a test see that the cache works.
    int gradientRenderCount() const { return m_gradientRenders; }
    // Pixels of the gradient not drawn because a widget above wrote them
    // whole; lets a test see that the background leaves them out.
    qint64 groundLeftOut() const { return m_groundLeftOut; }
    // Whether the picture's pixels are held (not only its file); lets a test see them let go.
    bool holdsPicturePixels() const { return !m_picture.isNull(); }

signals:
    void clicked();
    void doubleClicked();
    // Every left-button press, before any click: lets the window start a drag.
    void leftButtonPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void followParent();
    void gradientChanged();
    void frameChanged();
    // Whether the drawn frame hides the parent wholly; the parent then skips its own background.
    void setCoversParent(bool covers);
    const QPixmap& frame();
    bool showsGradientOnly() const;
    const GradientField& gradient();
    void paintGradient(QPainter& p, const QRegion& region);
    // Of `region`, what the widgets above will write whole from pixels they
    // kept (GroundCover), having been told what lies under them.
    QRegion coveredAbove(const QRegion& region, const void* device);

    qint32 m_startColor = 15780518; // sky blue
    qint32 m_stopColor = -16777214; // active caption
    GradientDirection m_direction = GradientDirection::HorizontalEnd;
    PictureStyle m_pictureStyle = PictureStyle::Stretch;
    bool m_showGradient = true;
    bool m_showPicture = false;
    QImage m_picture;          // null while only its file is kept
    PictureFile m_pictureFile; // empty unless the pixels may be let go

    GradientField m_gradient; // for the current size and colours; null when out of date
    QPixmap m_frame;          // gradient and picture together; null when out of date or not needed
    QImage m_band;            // rows of the gradient on their way to the screen
    int m_gradientRenders = 0;
    qint64 m_groundLeftOut = 0; // pixels of the gradient left to a widget above
    LeftClick m_click;
};

// The gradient alone, as drawn by the background; colours as QColor.
QImage renderGradient(QSize size, const QColor& start, const QColor& stop, GradientDirection direction);
