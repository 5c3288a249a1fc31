#include "run_texts.h"

#include <QCoreApplication>

namespace {
// The texts of this file, under their translation context.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(RunTexts)
};
} // namespace

QString endReasonText(const RunRow& run) {
    QString text;
    if (run.endReason.isEmpty())
        text = Text::tr("进行中");
    else if (run.endReason == QLatin1String("stopped"))
        text = Text::tr("停止");
    else if (run.endReason == QLatin1String("auto-stop"))
        text = Text::tr("自动停止");
    else if (run.endReason == QLatin1String("reset"))
        text = Text::tr("清零");
    else if (run.endReason == QLatin1String("quit"))
        text = Text::tr("退出程序");
    else if (run.endReason == QLatin1String("crashed"))
        text = Text::tr("意外中断");
    else
        text = run.endReason;
    return run.restored ? text + Text::tr("（已恢复计时）") : text;
}

QString runCountText(int runs) {
    return Text::tr("%1 次").arg(runs);
}
