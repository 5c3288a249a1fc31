/*
 * Reads and writes rundown.json and keeps a Rundown in step with it. loadRundownFile refuses a
 * file that is too large or unreadable and moves one that will not parse aside under a dated name.
 * saveRundownFile writes the whole rundown through replaceFileAtomically. RundownStore saves on
 * each change signal, and m_canSave, set by load(), blocks every save while an unread file is
 * still in place.
 */
#include "rundown_file.h"

#include "atomic_file.h"
#include "clock.h"
#include "rundown.h"
#include "settings_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The texts of this file, under their translation context.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Rundown)
};

// A file this large is not a rundown anyone wrote: refuse before reading it into memory.
constexpr qint64 maxFileBytes = qint64(512) << 20;

} // namespace

QString moveFileAside(const QString& path, const QDateTime& now) {
    const QString base = keptAsideName(path, now);
    // Tries the plain name first, then "-2" up to "-100", taking the first free one. Once all are
    // taken, or if the rename fails, the result is empty and the file counts as not moved.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString candidate = attempt == 1 ? base : base + QStringLiteral("-%1").arg(attempt);
        if (QFileInfo::exists(candidate))
            continue;
        return QFile::rename(path, candidate) ? candidate : QString();
    }
    return {};
}

QString rundownFileBeside(const QString& settingsFile) {
    return SettingsFolderOf(settingsFile) + QStringLiteral("rundown.json");
}

QString keptAsideName(const QString& path, const QDateTime& when) {
    return path + QStringLiteral(".bad-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

RundownLoadReport loadRundownFile(const QString& path, const QDateTime& now) {
    RundownLoadReport report;
    QFile file(path);
    // A missing file is not a problem: found stays false and the document stays empty.
    if (!file.exists())
        return report;
    report.found = true;
    // The size is checked before readAll. A file that is too large or unreadable stays in place
    // with keptAsidePath empty, and that empty path stops RundownStore from saving.
    if (file.size() > maxFileBytes) {
        report.problem = Text::tr("议程文件 %1 过大，未读取").arg(QDir::toNativeSeparators(path));
        return report;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        report.problem = Text::tr("无法读取议程文件 %1：%2").arg(QDir::toNativeSeparators(path), file.errorString());
        return report;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    RundownParseResult parsed = parseRundownJson(bytes);
    if (!parsed.error) {
        report.document = std::move(parsed.document);
        return report;
    }
    report.keptAsidePath = moveFileAside(path, now);
    report.problem = report.keptAsidePath.isEmpty()
                         ? Text::tr("议程文件 %1 已损坏（%2），且无法移开；议程不会保存")
                               .arg(QDir::toNativeSeparators(path), parsed.error->message())
                         : Text::tr("议程文件已损坏（%1），已另存为 %2")
                               .arg(parsed.error->message(), QDir::toNativeSeparators(report.keptAsidePath));
    return report;
}

bool saveRundownFile(const QString& path, const std::vector<RundownItem>& items, int current,
                     const std::vector<QString>& ids) {
    QDir().mkpath(QFileInfo(path).absolutePath()); // the settings folder comes into being with its first file
    FileContent content;
    content.head = rundownJsonBytes(items, current, ids);
    return replaceFileAtomically(path, content, nullptr);
}

RundownStore::RundownStore(Rundown& rundown, const QString& path, const Clock& clock, QObject* parent)
    : QObject(parent), m_rundown(rundown), m_path(path), m_clock(clock) {
    // The m_loading check skips saves triggered by the signals replaceAll sends during load().
    // Without it, loading would immediately write back the file just read.
    const auto saveNow = [this] {
        if (!m_loading)
            save();
    };
    connect(&m_rundown, &Rundown::changed, this, saveNow);
    connect(&m_rundown, &Rundown::currentChanged, this, saveNow);
}

RundownLoadReport RundownStore::load() {
    RundownLoadReport report = loadRundownFile(m_path, m_clock.now());
    // A file that is still in place and was not read must not be replaced.
    m_canSave = report.problem.isEmpty() || !report.keptAsidePath.isEmpty();
    m_loading = true;
    m_rundown.replaceAll(report.document.items, report.document.current, report.document.ids);
    m_loading = false;
    // Items that came without ids keep the ones they were just given.
    if (report.problem.isEmpty() && m_rundown.ids() != report.document.ids)
        save();
    if (!report.problem.isEmpty()) {
        qWarning("%s", qUtf8Printable(report.problem));
        emit loadProblem(report.problem);
    }
    return report;
}

bool RundownStore::save() {
    // Returns false without a signal while saving is off; only a failed write emits saveFailed.
    if (!m_canSave)
        return false;
    if (saveRundownFile(m_path, m_rundown.items(), m_rundown.current(), m_rundown.ids()))
        return true;
    emit saveFailed(Text::tr("无法写入议程文件 %1").arg(QDir::toNativeSeparators(m_path)));
    return false;
}
