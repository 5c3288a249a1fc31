// The toolkit's own floor for the CPU benchmark (scripts/bench_cpu.sh): a
// window the size of the screen with a plain QLabel in its centre showing a
// count down twice a second, the separator blinking. Qt repaints only the
// label. What this costs is what any Qt widget program pays for the same job.
//
//   qt_label_clock [fit|PIXELS] [steady]
//
// fit: text as wide as 90 % of the screen, as the read-out fills it;
// PIXELS: the font's pixel size (default 64); steady: the separator does not blink.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString size = args.value(1, QStringLiteral("64"));
    const bool steady = args.contains(QStringLiteral("steady"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("qt_label_clock"));
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("01:00:00"));
    layout->addWidget(label, 0, Qt::AlignCenter);
    const QRect screen = app.primaryScreen()->geometry();
    QFont font = label->font();
    font.setPixelSize(64);
    if (size == QLatin1String("fit"))
        font.setPixelSize(64 * screen.width() * 9 / 10 / QFontMetrics(font).horizontalAdvance(label->text()));
    else if (size.toInt() > 0)
        font.setPixelSize(size.toInt());
    label->setFont(font);
    window.setGeometry(screen);
    window.show();

    int halfSeconds = 3600 * 2;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        --halfSeconds;
        const int s = halfSeconds / 2;
        const QString sep = steady || halfSeconds % 2 ? QStringLiteral(":") : QStringLiteral(" ");
        label->setText(QStringLiteral("%1%4%2%4%3")
                           .arg(s / 3600, 2, 10, QLatin1Char('0'))
                           .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                           .arg(s % 60, 2, 10, QLatin1Char('0'))
                           .arg(sep));
    });
    tick.start(500);
    return app.exec();
}
