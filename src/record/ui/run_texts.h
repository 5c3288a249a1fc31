#pragma once

#include "run_record.h"

#include <QString>

// How a run's end reads in the record window and the report.
QString endReasonText(const RunRow& run);
// "2 次" and the like: a day's number of runs.
QString runCountText(int runs);
