#pragma once

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// A scaled live picture of the stage window, drawn by the stage window's own
// painting (QWidget::render), so that it can never disagree with what the
// audience sees. It draws again when told that the stage changed, at most
// every kMinIntervalMs, and does no work while it is not visible.
class StagePreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinIntervalMs = 100;

    explicit StagePreview(QWidget& stage, QWidget* parent = nullptr);

    // The stage changed: a new picture soon, if the preview is visible.
    void stageChanged();
    // Draws the picture now (tests, and the first show).
    void refresh();
    const QPixmap& picture() const { return m_picture; }
    int refreshCount() const { return m_refreshCount; }

    QSize sizeHint() const override { return {480, 270}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect pictureRect() const; // where the picture goes, keeping the stage's shape

    QPointer<QWidget> m_stage;
    QPixmap m_picture;
    QTimer m_pending;
    int m_refreshCount = 0;
};
