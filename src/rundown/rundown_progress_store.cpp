#include "rundown_progress_store.h"

#include "clock.h"
#include "rundown.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>

namespace {

// The texts of this file, under their translation context.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Rundown)
};

// The progress without the time it is written at.
QByteArray itemsPart(const ProgressDocument& document) {
    return progressJsonBytes(ProgressDocument{QDateTime::fromSecsSinceEpoch(0, Qt::UTC), document.items});
}

} // namespace

RundownProgressStore::RundownProgressStore(Rundown& rundown, const QString& path, const Clock& clock, QObject* parent)
    : QObject(parent), m_rundown(rundown), m_path(path), m_clock(clock) {
    connect(&m_rundown, &Rundown::progressChanged, this, &RundownProgressStore::saveIfChanged);
    connect(&m_rundown, &Rundown::changed, this, &RundownProgressStore::saveIfChanged);
}

ProgressLoadReport RundownProgressStore::load() {
    m_loaded = false;
    ProgressLoadReport report = loadProgressFile(m_path, m_clock.now());
    m_canSave = report.problem.isEmpty() || !report.keptAsidePath.isEmpty();
    if (report.document && !report.tooOld)
        applyProgress(m_rundown, *report.document);
    else if (report.tooOld)
        qInfo().noquote() << "The rundown's progress in" << QDir::toNativeSeparators(m_path)
                          << "is from another day and is not applied";
    m_loaded = true;
    // Nothing is written until the progress changes: times of items not in the
    // rundown (rundown.json damaged, or edited elsewhere) stay on disk till then.
    m_written = itemsPart(progressOf(m_rundown, m_clock.now()));
    if (!report.problem.isEmpty()) {
        qWarning("%s", qUtf8Printable(report.problem));
        emit loadProblem(report.problem);
    }
    return report;
}

bool RundownProgressStore::save() {
    if (!m_canSave)
        return false;
    const ProgressDocument document = progressOf(m_rundown, m_clock.now());
    if (saveProgressFile(m_path, document)) {
        m_written = itemsPart(document);
        return true;
    }
    emit saveFailed(Text::tr("无法写入进度文件 %1").arg(QDir::toNativeSeparators(m_path)));
    return false;
}

void RundownProgressStore::saveIfChanged() {
    if (!m_loaded || !m_canSave)
        return;
    if (itemsPart(progressOf(m_rundown, m_clock.now())) != m_written)
        save();
}
