// What a 10,000-item rundown costs: reading and writing rundown.json, the
// CSV import, and the schedule figures the console recomputes every second.
// Run by hand, never by ctest:
//   cmake --build <build> --target rundown_bench && <build>/bin/rundown_bench

#include "clock.h"
#include "rundown.h"
#include "rundown_csv.h"
#include "rundown_file.h"
#include "rundown_json.h"
#include "rundown_schedule.h"
#include "rundown_table_model.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The median of runs, in milliseconds.
double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::vector<RundownItem> sampleItems(int count) {
    std::vector<RundownItem> items;
    for (int i = 0; i < count; ++i) {
        RundownItem item;
        item.title = QStringLiteral("第 %1 项：主题演讲与问答 🎤").arg(i + 1);
        item.speaker = QStringLiteral("演讲人 %1").arg(i % 40);
        item.durationSeconds = 300 + (i % 7) * 60;
        item.mode = i % 5 == 4 ? ItemCountMode::ToEnd : ItemCountMode::Down;
        item.stage = 1 + i % 8;
        item.note = i % 3 == 0 ? QStringLiteral("提醒：准备话筒") : QString();
        if (i % 50 == 0)
            item.plannedStart = QTime(9, 0).addSecs(i * 6);
        items.push_back(item);
    }
    return items;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = RundownLimits::maxItems;
    const std::vector<RundownItem> items = sampleItems(count);
    QTemporaryDir dir;
    const QString path = dir.filePath("rundown.json");
    SystemClock clock;

    std::printf("rundown of %d items\n", count);
    const double save = medianMs(9, [&] { saveRundownFile(path, items, 0); });
    std::printf("  save rundown.json (atomic, synced): %8.1f ms, %lld bytes\n", save,
                qlonglong(QFileInfo(path).size()));
    const double serialise = medianMs(9, [&] { (void)rundownJsonBytes(items, 0); });
    std::printf("  of which the JSON text:              %8.1f ms\n", serialise);
    Rundown rundown;
    RundownTableModel table(rundown); // the console's table follows every reset
    const double load = medianMs(9, [&] {
        const RundownLoadReport report = loadRundownFile(path, clock.now());
        rundown.replaceAll(report.document.items, report.document.current);
    });
    std::printf("  load rundown.json into the model:    %8.1f ms\n", load);

    for (int i = 0; i < count / 2; ++i) {
        rundown.markStarted(i, clock.now().addSecs(i * 360 - 3600));
        rundown.markEnded(i, clock.now().addSecs(i * 360 - 3300));
    }
    rundown.markStarted(count / 2, clock.now().addSecs(-30));
    const double schedule = medianMs(51, [&] { (void)computeSchedule(rundown, clock.now()); });
    std::printf("  schedule figures, half run:          %8.2f ms\n", schedule);

    const QByteArray csv = exportRundownCsv(items);
    const double csvImport = medianMs(9, [&] { (void)importRundownCsv(csv); });
    std::printf("  import CSV (%lld bytes):          %8.1f ms\n", qlonglong(csv.size()), csvImport);
    return 0;
}
