#pragma once

#include "left_click.h"

#include <QWidget>

#include <memory>

class QBuffer;
class QMovie;

// An animated picture (GIF, or any format with frames Qt can read) that plays
// in a loop and takes the size of its frames. The file is read into memory,
// so it may change or vanish while the animation runs.
class GifAnimator : public QWidget {
    Q_OBJECT
public:
    explicit GifAnimator(QWidget* parent = nullptr);
    ~GifAnimator() override;

    // False, keeping the earlier picture, when the file cannot be read or holds no picture.
    bool loadFile(const QString& path);
    // Empties the picture.
    void clear();
    bool isEmpty() const { return m_movie == nullptr; }
    QString fileName() const { return m_fileName; }
    int frameCount() const;

    // Design tag (6 for the window's animator).
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    QSize sizeHint() const override;

signals:
    void clicked();
    void leftButtonPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<QMovie> m_movie;
    std::unique_ptr<QBuffer> m_buffer;
    QString m_fileName;
    int m_tag = 0;
    LeftClick m_click;
};
