#include "gif_animator.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>

GifAnimator::GifAnimator(QWidget* parent) : QWidget(parent) {}

GifAnimator::~GifAnimator() {
    // The movie reads from the buffer; stop it first.
    m_movie.reset();
}

bool GifAnimator::loadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = file.readAll();
    if (data.isEmpty())
        return false;

    // A damaged file may still have a valid header; it must give a first frame.
    {
        QBuffer probe(&data);
        probe.open(QIODevice::ReadOnly);
        if (QImageReader(&probe).read().isNull())
            return false;
    }
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(data);
    buffer->open(QIODevice::ReadOnly);
    auto movie = std::make_unique<QMovie>(buffer.get());
    if (!movie->isValid())
        return false;

    m_movie = std::move(movie);
    m_buffer = std::move(buffer);
    m_fileName = path;
    connect(m_movie.get(), &QMovie::frameChanged, this, [this] { update(); });
    m_movie->start(); // shows the first frame
    resize(m_movie->currentImage().size());
    updateGeometry();
    update();
    return true;
}

void GifAnimator::clear() {
    m_movie.reset();
    m_buffer.reset();
    m_fileName.clear();
    update();
}

int GifAnimator::frameCount() const {
    return m_movie ? m_movie->frameCount() : 0;
}

QSize GifAnimator::sizeHint() const {
    return m_movie ? m_movie->currentImage().size() : QSize(0, 0);
}

void GifAnimator::paintEvent(QPaintEvent*) {
    if (!m_movie)
        return;
    QPainter p(this);
    p.drawImage(0, 0, m_movie->currentImage());
}

void GifAnimator::mousePressEvent(QMouseEvent* event) {
    if (m_click.press(event))
        emit leftButtonPressed();
    else
        QWidget::mousePressEvent(event);
}

void GifAnimator::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = m_click.release(event, rect());
    QWidget::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}
