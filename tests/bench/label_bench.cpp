// Cost of repainting the timer window for one tick of the read-out.
#include "aa_label.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// A full-screen window whose background is a prepared gradient, as the
// background widget paints it, with the read-out on top.
class TimerWindow : public QWidget {
public:
    TimerWindow() {
        resize(1920, 1080);
        m_background = QPixmap(size());
        QPainter p(&m_background);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0xA6, 0xCA, 0xF0));
        g.setColorAt(1, QColor(0x99, 0xB4, 0xD1));
        p.fillRect(rect(), g);

        QFont font(QStringLiteral("宋体"));
        font.setPointSize(200);
        m_readOut.setLabelFont(font);
        LabelEffect e;
        e.shadow = true;
        e.blur = 10;
        e.gradual = true;
        e.gradualStartColor = 0x0000FF;
        e.gradualEndColor = 0x00FFFF;
        e.texture = true; // on at design time, without a picture
        m_readOut.setEffect(e);
        m_readOut.setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    // What the tick does to the read-out: new caption, re-centred.
    QRect show(const QString& caption) {
        const QRect before = m_readOut.geometry();
        m_readOut.setCaption(caption);
        m_readOut.move((width() - m_readOut.width()) / 2, (height() - m_readOut.height()) / 2);
        return before | m_readOut.geometry();
    }

    AALabel& readOut() { return m_readOut; }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        p.drawPixmap(event->rect(), m_background, event->rect());
    }

private:
    QPixmap m_background;
    AALabel m_readOut{this};
};

const QString kCaptions[2] = {QStringLiteral("12:34"), QStringLiteral("12 34")};

// The blinking separator: two captions that alternate; the whole window repainted.
void BM_TickFullWindowRepaint(benchmark::State& state) {
    TimerWindow window;
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    int tick = 0;
    for (auto _ : state) {
        window.show(kCaptions[tick++ % 2]);
        window.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["renders"] = window.readOut().renderCount();
    state.counters["label_w"] = window.readOut().width();
    state.counters["label_h"] = window.readOut().height();
}
BENCHMARK(BM_TickFullWindowRepaint)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The same tick, repainting only what the read-out covered before and after.
void BM_TickDirtyRegionRepaint(benchmark::State& state) {
    TimerWindow window;
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    int tick = 0;
    for (auto _ : state) {
        const QRect dirty = window.show(kCaptions[tick++ % 2]);
        window.render(&frame, dirty.topLeft(), QRegion(dirty));
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["renders"] = window.readOut().renderCount();
}
BENCHMARK(BM_TickDirtyRegionRepaint)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A tick whose caption was never drawn before (the seconds advanced): the
// read-out is drawn afresh, then the window repainted.
void BM_TickNewCaptionFullWindow(benchmark::State& state) {
    TimerWindow window;
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    int second = 0;
    for (auto _ : state) {
        ++second;
        window.show(
            QStringLiteral("%1:%2").arg(second / 60 % 100, 2, 10, QChar(u'0')).arg(second % 60, 2, 10, QChar(u'0')));
        window.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["renders"] = window.readOut().renderCount();
}
BENCHMARK(BM_TickNewCaptionFullWindow)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The caption of a count-down `tick` seconds after 99:59:59, as the read-out shows it.
QString countDownCaption(int tick) {
    const int left = 359999 - tick % 360000;
    return QStringLiteral("%1:%2:%3")
        .arg(left / 3600, 2, 10, QChar(u'0'))
        .arg(left / 60 % 60, 2, 10, QChar(u'0'))
        .arg(left % 60, 2, 10, QChar(u'0'));
}

// A running count-down: every tick a caption never shown before ("00:10:59"
// then "00:10:58"), the whole window repainted.
void BM_TickCountDownFullWindow(benchmark::State& state) {
    TimerWindow window;
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    int tick = 0;
    for (auto _ : state) {
        window.show(countDownCaption(tick++));
        window.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["renders"] = window.readOut().renderCount();
    state.counters["label_w"] = window.readOut().width();
}
BENCHMARK(BM_TickCountDownFullWindow)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The same count-down, repainting only what the read-out covered before and after.
void BM_TickCountDownDirtyRegion(benchmark::State& state) {
    TimerWindow window;
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    int tick = 0;
    for (auto _ : state) {
        const QRect dirty = window.show(countDownCaption(tick++));
        window.render(&frame, dirty.topLeft(), QRegion(dirty));
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["renders"] = window.readOut().renderCount();
}
BENCHMARK(BM_TickCountDownDirtyRegion)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The count-down as the read-out shows it: each second "00:10:59", then half
// a second later "00 10 59" (the separator blinks), then "00:10:58"; only the
// old and new place of the read-out repainted.
void BM_TickCountDownBlinking(benchmark::State& state) {
    TimerWindow window;
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    int tick = 0;
    for (auto _ : state) {
        QString caption = countDownCaption(tick / 2);
        if (tick++ % 2)
            caption.replace(u':', u' ');
        const QRect dirty = window.show(caption);
        window.render(&frame, dirty.topLeft(), QRegion(dirty));
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["renders"] = window.readOut().renderCount();
}
BENCHMARK(BM_TickCountDownBlinking)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The blinking count-down in a window that is shown: Qt repaints what the
// tick made dirty (the read-out marks only the glyphs that changed) into the
// window's backing store, as in the running program.
void BM_TickCountDownShownWindow(benchmark::State& state) {
    TimerWindow window;
    window.QWidget::show();
    QCoreApplication::processEvents();
    int tick = 0;
    for (auto _ : state) {
        QString caption = countDownCaption(tick / 2);
        if (tick++ % 2)
            caption.replace(u':', u' ');
        window.show(caption);
        QCoreApplication::processEvents(); // the posted update request repaints what is dirty
    }
    state.counters["renders"] = window.readOut().renderCount();
}
BENCHMARK(BM_TickCountDownShownWindow)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The first caption after the look changed (here the blur, every tick): nothing
// drawn before can be used, the read-out is drawn from scratch.
void BM_FirstCaptionOfANewLook(benchmark::State& state) {
    TimerWindow window;
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    LabelEffect e = window.readOut().effect();
    int tick = 0;
    for (auto _ : state) {
        e.blur = tick % 2 ? 10 : 20;
        window.readOut().setEffect(e);
        window.show(countDownCaption(tick++));
        window.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["renders"] = window.readOut().renderCount();
}
BENCHMARK(BM_FirstCaptionOfANewLook)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Repainting the read-out alone when nothing changed: a blit of the cached picture.
void BM_UnchangedLabelRepaint(benchmark::State& state) {
    TimerWindow window;
    window.show(kCaptions[0]);
    AALabel& label = window.readOut();
    QImage frame(label.size(), QImage::Format_ARGB32_Premultiplied);
    label.render(&frame);
    const int rendersBefore = label.renderCount();
    for (auto _ : state) {
        label.setCaption(kCaptions[0]);
        label.render(&frame, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["renders"] = label.renderCount() - rendersBefore;
}
BENCHMARK(BM_UnchangedLabelRepaint)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
