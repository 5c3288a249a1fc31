#include "run_export.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QStringList>
#include <QTimeZone>

namespace {

QString csvField(QString text) {
    if (text.contains(QLatin1Char('"')) || text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('\n')) ||
        text.contains(QLatin1Char('\r')))
        return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return text;
}

// A text someone typed, made safe from being run as a spreadsheet formula.
QString typedField(const QString& text) {
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formulaStarts.contains(text.front()))
        return csvField(QLatin1Char('\'') + text);
    return csvField(text);
}

QString clockTime(const QDateTime& time) {
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString isoTime(const QDateTime& time) {
    return time.isValid() ? time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs) : QString();
}

// The texts of this file, under their translation context.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(RunExport)
};

} // namespace

QByteArray runsToCsv(const QList<RunRow>& runs) {
    QStringList lines;
    lines << QStringList{Text::tr("日期"),     Text::tr("开始"),    Text::tr("结束"),       Text::tr("阶段"),
                         Text::tr("阶段名称"), Text::tr("标题"),    Text::tr("发言人"),     Text::tr("模式"),
                         Text::tr("计划"),     Text::tr("实际"),    Text::tr("超出（秒）"), Text::tr("超时"),
                         Text::tr("暂停"),     Text::tr("结束方式")}
                 .join(QLatin1Char(','));
    for (const RunRow& run : runs) {
        const QStringList fields{run.day.toString(Qt::ISODate),
                                 clockTime(run.started),
                                 clockTime(run.ended),
                                 QString::number(run.stage),
                                 typedField(run.stageName),
                                 typedField(run.title),
                                 typedField(run.speaker),
                                 countModeName(run.mode),
                                 formatDuration(run.targetSeconds()),
                                 formatDuration(run.actualSeconds),
                                 QString::number(run.overUnderSeconds()),
                                 formatDuration(run.overtimeSeconds),
                                 formatDuration(run.pausedSeconds),
                                 run.endReason};
        lines << fields.join(QLatin1Char(','));
    }
    return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + QByteArray("\r\n");
}

QJsonObject runsToJson(const QList<RunRow>& runs, const QDate& from, const QDate& to) {
    QJsonArray runArray;
    for (const RunRow& run : runs) {
        QJsonArray events;
        for (const RunEvent& event : run.events) {
            QJsonObject item{{QStringLiteral("kind"), event.kind},
                             {QStringLiteral("at"), isoTime(event.wall)},
                             {QStringLiteral("elapsed"), QJsonValue(event.elapsedMs / 1000)}};
            if (event.kind == QLatin1String("adjust"))
                item.insert(QStringLiteral("seconds"), QJsonValue(event.value));
            if (event.kind == QLatin1String("message") || event.kind == QLatin1String("end"))
                item.insert(QStringLiteral("text"), event.text);
            events.append(item);
        }
        runArray.append(QJsonObject{{QStringLiteral("id"), QJsonValue(run.id)},
                                    {QStringLiteral("day"), run.day.toString(Qt::ISODate)},
                                    {QStringLiteral("start"), isoTime(run.started)},
                                    {QStringLiteral("end"), run.ended.isValid() ? QJsonValue(isoTime(run.ended))
                                                                                : QJsonValue(QJsonValue::Null)},
                                    {QStringLiteral("stage"), run.stage},
                                    {QStringLiteral("stageName"), run.stageName},
                                    {QStringLiteral("title"), run.title},
                                    {QStringLiteral("speaker"), run.speaker},
                                    {QStringLiteral("mode"), countModeName(run.mode)},
                                    {QStringLiteral("planned"), run.plannedSeconds},
                                    {QStringLiteral("adjusted"), run.adjustedSeconds},
                                    {QStringLiteral("actual"), run.actualSeconds},
                                    {QStringLiteral("overUnder"), run.overUnderSeconds()},
                                    {QStringLiteral("overtime"), run.overtimeSeconds},
                                    {QStringLiteral("paused"), run.pausedSeconds},
                                    {QStringLiteral("endReason"), run.endReason.isEmpty() ? QJsonValue(QJsonValue::Null)
                                                                                          : QJsonValue(run.endReason)},
                                    {QStringLiteral("restored"), run.restored},
                                    {QStringLiteral("events"), events}});
    }
    QJsonArray days;
    for (const DayTotals& day : totalsByDay(runs))
        days.append(QJsonObject{{QStringLiteral("day"), day.day.toString(Qt::ISODate)},
                                {QStringLiteral("runs"), day.runs},
                                {QStringLiteral("planned"), day.plannedSeconds},
                                {QStringLiteral("actual"), day.actualSeconds},
                                {QStringLiteral("overtime"), day.overtimeSeconds}});
    return QJsonObject{{QStringLiteral("from"), from.toString(Qt::ISODate)},
                       {QStringLiteral("to"), to.toString(Qt::ISODate)},
                       {QStringLiteral("runs"), runArray},
                       {QStringLiteral("days"), days}};
}
