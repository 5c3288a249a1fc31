/*
 * Tests the record window over a log that SetUp fills with three finished runs: two on one day and
 * one on the next. The tests show them grouped by day with day totals, filter them by stage and
 * text, export them to CSV and PDF, report a file that is not a record log, and reuse a single
 * window opened from the menu. Each run is written through the fixture's recorder with the
 * fixture's clock set by hand, so its times and durations are fixed.
 */
#include "record_fixture.h"
#include "record_window.h"
#include "record_window_opener.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTreeWidget>

namespace {

class RecordWindowTest : public RecordFixture {
protected:
    void SetUp() override {
        RecordFixture::SetUp();
        // The runs below are added only to a log that opened Ready; otherwise the test stops here.
        ASSERT_EQ(openLog(), RecordStatus::Ready);
        addRun(QDate(2026, 3, 14), 1, QStringLiteral("正方一辩"), QStringLiteral("开篇立论"), 180, 200);
        addRun(QDate(2026, 3, 14), 2, QStringLiteral("反方一辩"), QStringLiteral("开篇立论"), 180, 150);
        addRun(QDate(2026, 3, 15), 3, QStringLiteral("自由辩论"), QStringLiteral("Free \"debate\""), 600, 610);
    }

    void addRun(const QDate& day, int stage, const QString& name, const QString& title, int planned, int actual) {
        // Each run starts one minute after the previous one, from 10:00 UTC of its day, so the
        // start times are 10:01, 10:02 and 10:03 and keep their order.
        clock.wall = QDateTime(day, QTime(10, 0).addSecs(60 * ++m_count), Qt::UTC);
        RunStart start = countDown(planned, stage, name);
        start.title = title;
        recorder->runStarted(start);
        // The clock advances by the actual seconds before the end, so the recorded span matches
        // the duration passed to runEnded.
        clock.advanceSeconds(actual);
        recorder->runEnded(EndReason::Stopped, actual);
    }

    // Collects one column's text from each child row of a day item, in row order.
    static QStringList column(const QTreeWidgetItem* parent, int c) {
        QStringList texts;
        for (int i = 0; i < parent->childCount(); ++i)
            texts << parent->child(i)->text(c);
        return texts;
    }

    int m_count = 0;
};

TEST_F(RecordWindowTest, RunsByDayWithTheDaysTotals) {
    RecordWindow window(db, QDate(2026, 3, 15));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("记录"));
    window.setFilter(runsBetween(QDate(2026, 3, 14), QDate(2026, 3, 15)));
    QTreeWidget* tree = window.tree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    const QTreeWidgetItem* first = tree->topLevelItem(0);
    EXPECT_EQ(first->text(0), QStringLiteral("2026-03-14"));
    EXPECT_EQ(first->text(2), QStringLiteral("2 次"));
    // Planned total: 180 + 180 = 360 s, which is 6:00. Actual total: 200 + 150 = 350 s, which is
    // 5:50, so the day is 10 s under.
    EXPECT_EQ(first->text(5), QStringLiteral("6:00")); // planned
    EXPECT_EQ(first->text(6), QStringLiteral("5:50")); // actual
    EXPECT_EQ(first->text(7), QStringLiteral("-0:10"));
    // Only the first run ran over, by 20 s; the second run's 30 s under does not reduce the
    // overtime.
    EXPECT_EQ(first->text(8), QStringLiteral("0:20")); // overtime
    EXPECT_EQ(column(first, 2), (QStringList{"1 正方一辩", "2 反方一辩"}));
    // The per-run difference is actual minus planned: 200 - 180 = +0:20 and 150 - 180 = -0:30.
    EXPECT_EQ(column(first, 7), (QStringList{"+0:20", "-0:30"}));
    EXPECT_EQ(column(first, 10), (QStringList{"停止", "停止"}));
    EXPECT_TRUE(window.problemText().isEmpty());
}

TEST_F(RecordWindowTest, FilterByStageAndText) {
    RecordWindow window(db, QDate(2026, 3, 15));
    // The third argument keeps only stage 2, which leaves one run.
    window.setFilter(runsBetween(QDate(2026, 3, 1), QDate(2026, 3, 31), 2));
    ASSERT_EQ(window.runs().size(), 1);
    EXPECT_EQ(window.runs()[0].stageName, QStringLiteral("反方一辩"));
    window.setFilter(runsBetween(QDate(2026, 3, 1), QDate(2026, 3, 31)));
    // The text box narrows the tree further; only the run whose stage name holds the typed text
    // remains, on 15 March.
    window.findChild<QLineEdit*>()->setText(QStringLiteral("自由"));
    ASSERT_EQ(window.tree()->topLevelItemCount(), 1);
    EXPECT_EQ(window.tree()->topLevelItem(0)->text(0), QStringLiteral("2026-03-15"));
}

TEST_F(RecordWindowTest, ExportsCsvAndAPdfReportHoldingTheRows) {
    RecordWindow window(db, QDate(2026, 3, 15));
    window.setFilter(runsBetween(QDate(2026, 3, 14), QDate(2026, 3, 15)));
    const QString csvPath = dir.filePath(QStringLiteral("记录.csv"));
    ASSERT_TRUE(window.exportCsv(csvPath));
    QFile csv(csvPath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    // The CSV starts with the UTF-8 byte order mark.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // A title with quotes is written as a quoted field with each inner quote doubled.
    EXPECT_TRUE(QString::fromUtf8(bytes).contains(QStringLiteral("\"Free \"\"debate\"\"\"")));

    const QString pdfPath = dir.filePath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(window.exportPdf(pdfPath));
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    // waitForFinished returns false if the tool cannot start or takes longer than 30 s.
    ASSERT_TRUE(pdftotext.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const QString& expected :
         {QStringLiteral("计时记录 2026-03-14 至 2026-03-15"), QStringLiteral("正方一辩"), QStringLiteral("反方一辩"),
          QStringLiteral("自由辩论"), QStringLiteral("开篇立论"), QStringLiteral("+0:20"), QStringLiteral("-0:30"),
          QStringLiteral("合计 2026-03-14：2 次"), QStringLiteral("10:10")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

TEST_F(RecordWindowTest, SaysWhatIsWrongWithTheFile) {
    // Releases the recorder and closes the log before the file is overwritten with bytes that are
    // not a database.
    recorder.reset();
    db.close();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("not a database at all");
    file.close();
    ASSERT_EQ(db.open(path), RecordStatus::Unavailable);
    RecordWindow window(db, QDate(2026, 3, 15));
    EXPECT_TRUE(window.problemText().contains(QStringLiteral("不是计时记录"))) << window.problemText().toStdString();
    // A log that failed to open shows no rows, only the problem text.
    EXPECT_EQ(window.tree()->topLevelItemCount(), 0);
}

} // namespace

namespace {

// The window of the menu item: one at a time over its parent, read again each time it is asked for.
TEST_F(RecordWindowTest, TheMenuOpensOneWindowAndReadsTheLogAgain) {
    QWidget parent;
    // The run recorded below is stamped with the current time.
    clock.wall = QDateTime::currentDateTime();
    RecordWindow* first = openRecordWindow(db, &parent);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isWindow());
    const qsizetype before = first->runs().size();
    recorder->runStarted(countDown(60));
    recorder->runEnded(EndReason::Stopped, 30);
    // The second call returns the same window, and its run count has risen by one, so opening it
    // reads the log again.
    EXPECT_EQ(openRecordWindow(db, &parent), first) << "the window already open comes forward";
    EXPECT_EQ(first->runs().size(), before + 1);
    QPointer<RecordWindow> closed(first);
    first->close();
    // Delivering the posted DeferredDelete events carries out a deleteLater now, which lets the
    // QPointer see the window gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull()) << "a closed window frees itself";
    // With the first window gone, a new one is made and it already holds the added run.
    RecordWindow* again = openRecordWindow(db, &parent);
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(again->runs().size(), before + 1);
}

} // namespace
