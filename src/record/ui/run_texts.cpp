#include "run_texts.h"

#include <QCoreApplication>

namespace {
QString tr(const char* text) {
    return QCoreApplication::translate("RunTexts", text);
}
} // namespace

QString endReasonText(const RunRow& run) {
    QString text;
    if (run.endReason.isEmpty())
        text = tr("进行中");
    else if (run.endReason == QLatin1String("stopped"))
        text = tr("停止");
    else if (run.endReason == QLatin1String("auto-stop"))
        text = tr("自动停止");
    else if (run.endReason == QLatin1String("reset"))
        text = tr("清零");
    else if (run.endReason == QLatin1String("quit"))
        text = tr("退出程序");
    else if (run.endReason == QLatin1String("crashed"))
        text = tr("意外中断");
    else
        text = run.endReason;
    return run.restored ? text + tr("（已恢复计时）") : text;
}

QString runCountText(int runs) {
    return tr("%1 次").arg(runs);
}
