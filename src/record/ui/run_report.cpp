#include "run_report.h"

#include "run_texts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QTextDocument>

namespace {

// The texts of this file, under their translation context.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(RunReport)
};

QString cell(const QString& text, bool number = false) {
    return (number ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>")) + text.toHtmlEscaped() +
           QStringLiteral("</td>");
}

QString clockTime(const QDateTime& time) {
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("HH:mm")) : QString();
}

} // namespace

QString runReportHtml(const QList<RunRow>& runs, const QDate& from, const QDate& to) {
    QString html = QStringLiteral("<html><body style=\"font-size:9pt\"><h2>%1</h2>")
                       .arg(Text::tr("计时记录 %1 至 %2")
                                .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate))
                                .toHtmlEscaped());
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>");
    static const char* const heads[] = {
        QT_TRANSLATE_NOOP("RunReport", "开始"),   QT_TRANSLATE_NOOP("RunReport", "结束"),
        QT_TRANSLATE_NOOP("RunReport", "阶段"),   QT_TRANSLATE_NOOP("RunReport", "标题"),
        QT_TRANSLATE_NOOP("RunReport", "发言人"), QT_TRANSLATE_NOOP("RunReport", "计划"),
        QT_TRANSLATE_NOOP("RunReport", "实际"),   QT_TRANSLATE_NOOP("RunReport", "超出/不足"),
        QT_TRANSLATE_NOOP("RunReport", "超时"),   QT_TRANSLATE_NOOP("RunReport", "结束方式"),
    };
    for (const char* head : heads)
        html += QStringLiteral("<th>") + Text::tr(head).toHtmlEscaped() + QStringLiteral("</th>");
    html += QStringLiteral("</tr>");
    const QList<DayTotals> days = totalsByDay(runs);
    qsizetype next = 0;
    for (const DayTotals& day : days) {
        html += QStringLiteral("<tr><td colspan=\"10\"><b>%1</b></td></tr>").arg(day.day.toString(Qt::ISODate));
        for (; next < runs.size() && runs[next].day == day.day; ++next) {
            const RunRow& run = runs[next];
            html += QStringLiteral("<tr>") + cell(clockTime(run.started)) + cell(clockTime(run.ended)) +
                    cell(QStringLiteral("%1 %2").arg(run.stage).arg(run.stageName)) + cell(run.title) +
                    cell(run.speaker) + cell(formatDuration(run.targetSeconds()), true) +
                    cell(formatDuration(run.actualSeconds), true) + cell(formatOverUnder(run.overUnderSeconds()), true) +
                    cell(formatDuration(run.overtimeSeconds), true) + cell(endReasonText(run)) + QStringLiteral("</tr>");
        }
        html += QStringLiteral("<tr><td colspan=\"5\"><b>") +
                Text::tr("合计 %1：%2").arg(day.day.toString(Qt::ISODate), runCountText(day.runs)).toHtmlEscaped() +
                QStringLiteral("</b></td>") + cell(formatDuration(day.plannedSeconds), true) +
                cell(formatDuration(day.actualSeconds), true) +
                cell(formatOverUnder(day.actualSeconds - day.plannedSeconds), true) +
                cell(formatDuration(day.overtimeSeconds), true) + QStringLiteral("<td></td></tr>");
    }
    if (runs.isEmpty())
        html += QStringLiteral("<tr><td colspan=\"10\">") + Text::tr("没有记录").toHtmlEscaped() +
                QStringLiteral("</td></tr>");
    html += QStringLiteral("</table></body></html>");
    return html;
}

void printRunReport(const QList<RunRow>& runs, const QDate& from, const QDate& to, QPrinter& printer) {
    QTextDocument document;
    document.setHtml(runReportHtml(runs, from, to));
    document.print(&printer);
}

bool writeRunReportPdf(const QList<RunRow>& runs, const QDate& from, const QDate& to, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(path);
    printRunReport(runs, from, to, printer);
    return printer.printerState() != QPrinter::Error && QFileInfo(path).size() > 0;
}
