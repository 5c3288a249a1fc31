// Draws the rundown editor with a sample agenda, the second item loaded and running, into a PNG:
//   rundown_editor_preview out.png
// or keeps it open in a window (on a display) to try by hand, printing the titles after each change:
//   rundown_editor_preview --window
#include "engine_fixture.h"
#include "rundown.h"
#include "rundown_editor.h"
#include "rundown_runner.h"

#include <QApplication>
#include <QTableView>

#include <cstdio>

int main(int argc, char** argv) {
    // The offscreen platform is used unless the caller sets one, so a PNG can be drawn with no
    // display; to see the window, QT_QPA_PLATFORM must name a real platform.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // The first argument is either the output path or --window; with no argument the image goes to
    // rundown_editor.png.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("rundown_editor.png");
    const bool window = out == QLatin1String("--window");
    EngineFixture fixture;
    fixture.writeIni("[SYSTEM]\njsMode=1\n");
    fixture.applySettings();
    Rundown rundown;
    RundownRunner runner(rundown, fixture.engine, fixture.clock);
    // An empty start string leaves plannedStart unset, and the duration is given in minutes and
    // multiplied by 60.
    const auto item = [](const char* title, const char* speaker, const char* start, int minutes, ItemCountMode mode,
                         int stage, EndAction end) {
        RundownItem it;
        it.title = QString::fromUtf8(title);
        it.speaker = QString::fromUtf8(speaker);
        if (*start)
            it.plannedStart = QTime::fromString(QString::fromLatin1(start), "HH:mm");
        it.durationSeconds = minutes * 60;
        it.mode = mode;
        it.stage = stage;
        it.endAction = end;
        return it;
    };
    // The last item lasts 100 * 60 - 1 = 5999 min, or 99 h 59 min, so the sample shows a duration
    // just under 100 hours.
    rundown.replaceAll({
        item("开场致辞 🎤", "王老师", "09:00", 5, ItemCountMode::Down, 1, EndAction::LoadNext),
        item("主题演讲：舞台计时的艺术", "李博士", "", 40, ItemCountMode::Down, 2, EndAction::None),
        item("茶歇", "", "09:50", 15, ItemCountMode::Clock, 3, EndAction::StartNext),
        item("圆桌讨论", "全体嘉宾", "", 45, ItemCountMode::ToEnd, 4, EndAction::None),
        item("问答", "", "", 20, ItemCountMode::Up, 1, EndAction::None),
        item("闭幕", "主持人", "23:50", 100 * 60 - 1, ItemCountMode::Down, 8, EndAction::None),
    });
    RundownEditor editor(rundown, &runner);
    editor.resize(1100, 360);
    editor.show();
    // Index 1 (the second item) is loaded and started and row 3 is selected before the grab, so
    // the image shows a running row, a next row and a selection together.
    runner.load(1);
    fixture.engine.start();
    editor.table()->selectRow(3);
    app.processEvents();
    if (!window)
        return editor.grab().save(out) ? 0 : 1;
    // The run is stopped so that hand testing starts with nothing counting and Load enabled.
    fixture.engine.stop();
    // After each change the titles are printed joined by |, and stdout is flushed so the output
    // shows up at once even when piped.
    QObject::connect(&rundown, &Rundown::changed, [&rundown] {
        QStringList titles;
        for (const RundownItem& it : rundown.items())
            titles << it.title;
        std::printf("%s\n", titles.join(QLatin1Char('|')).toUtf8().constData());
        std::fflush(stdout);
    });
    editor.setWindowTitle(QStringLiteral("Horavox rundown editor preview"));
    return app.exec();
}
