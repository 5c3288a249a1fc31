#pragma once

#include "run_record.h"

#include <QDate>
#include <QList>
#include <QString>

class QPrinter;

// The printable report of the runs shown: a table with planned, actual and
// over/under per run, and each day's totals.
QString runReportHtml(const QList<RunRow>& runs, const QDate& from, const QDate& to);
void printRunReport(const QList<RunRow>& runs, const QDate& from, const QDate& to, QPrinter& printer);
// The report as a PDF file; false when the file could not be written.
bool writeRunReportPdf(const QList<RunRow>& runs, const QDate& from, const QDate& to, const QString& path);
