#include "run_types.h"

QString phaseCode(Phase phase) {
    return QString::number(int(phase));
}

std::optional<Phase> phaseFromCode(const QString& code) {
    bool ok = false;
    const int n = code.toInt(&ok);
    if (!ok || code.size() != 1 || n < 0 || n > 7 || n == 5)
        return std::nullopt;
    return Phase(n);
}
