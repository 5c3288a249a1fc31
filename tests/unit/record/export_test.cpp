#include "run_export.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

RunRow sampleRun() {
    RunRow run;
    run.id = 7;
    run.day = QDate(2026, 3, 14);
    run.started = QDateTime(QDate(2026, 3, 14), QTime(9, 5, 0), Qt::UTC);
    run.ended = run.started.addSecs(400);
    run.stage = 2;
    run.stageName = QStringLiteral("反方\"一辩\", 陈词");
    run.title = QStringLiteral("=HYPERLINK(\"x\")");
    run.speaker = QStringLiteral("李四\n王五");
    run.plannedSeconds = 300;
    run.adjustedSeconds = 60;
    run.actualSeconds = 390;
    run.overtimeSeconds = 30;
    run.pausedSeconds = 10;
    run.endReason = QStringLiteral("auto-stop");
    run.events = {RunEvent{QStringLiteral("start"), run.started, 0, 0, {}},
                  RunEvent{QStringLiteral("adjust"), run.started.addSecs(20), 20'000, 60, {}},
                  RunEvent{QStringLiteral("message"), run.started.addSecs(30), 30'000, 0, QStringLiteral("请总结")}};
    return run;
}

TEST(CsvExportTest, SpreadsheetsReadChineseQuotesAndLineBreaks) {
    const QByteArray csv = runsToCsv({sampleRun()});
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF")) << "byte order mark";
    const QString text = QString::fromUtf8(csv.mid(3));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3) << text.toStdString(); // header, the run, the empty rest after the last CRLF
    EXPECT_EQ(lines[0], QStringLiteral("日期,开始,结束,阶段,阶段名称,标题,发言人,模式,计划,实际,超出（秒）,超时,暂停,结束方式"));
    EXPECT_EQ(lines[1], QStringLiteral("2026-03-14,%1,%2,2,\"反方\"\"一辩\"\", 陈词\",\"'=HYPERLINK(\"\"x\"\")\","
                                       "\"李四\n王五\",down,6:00,6:30,30,0:30,0:10,auto-stop")
                            .arg(sampleRun().started.toLocalTime().toString(QStringLiteral("HH:mm:ss")),
                                 sampleRun().ended.toLocalTime().toString(QStringLiteral("HH:mm:ss"))));
}

TEST(CsvExportTest, FormulaStartsAreDisarmedAndNumbersKept) {
    RunRow run = sampleRun();
    for (const QString& start : {QStringLiteral("+1"), QStringLiteral("-1"), QStringLiteral("@SUM(A1)")}) {
        run.title = start;
        EXPECT_TRUE(QString::fromUtf8(runsToCsv({run})).contains(QLatin1Char('\'') + start)) << start.toStdString();
    }
    run.actualSeconds = 200; // under: a plain negative number of seconds
    EXPECT_TRUE(QString::fromUtf8(runsToCsv({run})).contains(QStringLiteral(",-160,")));
}

TEST(CsvExportTest, NoRunsIsTheHeaderAlone) {
    const QByteArray csv = runsToCsv({});
    EXPECT_EQ(csv.count("\r\n"), 1);
}

TEST(JsonExportTest, RunsWithEventsAndDayTotals) {
    RunRow open = sampleRun();
    open.id = 8;
    open.ended = QDateTime();
    open.endReason.clear();
    open.events.clear();
    const QJsonObject json = runsToJson({sampleRun(), open}, QDate(2026, 3, 14), QDate(2026, 3, 15));
    EXPECT_EQ(json[QStringLiteral("from")].toString(), QStringLiteral("2026-03-14"));
    const QJsonArray runs = json[QStringLiteral("runs")].toArray();
    ASSERT_EQ(runs.size(), 2);
    const QJsonObject run = runs[0].toObject();
    EXPECT_EQ(run[QStringLiteral("stageName")].toString(), sampleRun().stageName);
    EXPECT_EQ(run[QStringLiteral("overUnder")].toInt(), 30);
    EXPECT_EQ(run[QStringLiteral("endReason")].toString(), QStringLiteral("auto-stop"));
    EXPECT_EQ(QDateTime::fromString(run[QStringLiteral("start")].toString(), Qt::ISODateWithMs), sampleRun().started);
    const QJsonArray events = run[QStringLiteral("events")].toArray();
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events[1].toObject()[QStringLiteral("seconds")].toInt(), 60);
    EXPECT_EQ(events[2].toObject()[QStringLiteral("text")].toString(), QStringLiteral("请总结"));
    EXPECT_TRUE(runs[1].toObject()[QStringLiteral("end")].isNull());
    EXPECT_TRUE(runs[1].toObject()[QStringLiteral("endReason")].isNull());
    const QJsonArray days = json[QStringLiteral("days")].toArray();
    ASSERT_EQ(days.size(), 1);
    EXPECT_EQ(days[0].toObject()[QStringLiteral("runs")].toInt(), 2);
    EXPECT_EQ(days[0].toObject()[QStringLiteral("actual")].toInt(), 780);
}

TEST(DurationTextTest, HoursOnlyWhenThereAreAny) {
    EXPECT_EQ(formatDuration(0), QStringLiteral("0:00"));
    EXPECT_EQ(formatDuration(150), QStringLiteral("2:30"));
    EXPECT_EQ(formatDuration(3723), QStringLiteral("1:02:03"));
    EXPECT_EQ(formatOverUnder(30), QStringLiteral("+0:30"));
    EXPECT_EQ(formatOverUnder(-60), QStringLiteral("-1:00"));
    EXPECT_EQ(formatOverUnder(0), QStringLiteral("0:00"));
}

} // namespace
