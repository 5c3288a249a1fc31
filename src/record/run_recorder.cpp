#include "run_recorder.h"

#include "record_database.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {
// Qt binds a null text as NULL; the log's texts are never NULL.
QString notNull(const QString& value) {
    return value.isNull() ? QStringLiteral("") : value;
}
} // namespace

RunRecorder::RunRecorder(RecordDatabase& database, const RecordClock& clock, QObject* parent)
    : QObject(parent), m_db(database), m_clock(clock) {}

RunRecorder::~RunRecorder() {
    if (isRecording())
        runEnded(EndReason::Quit, int(elapsedMsAt(now()) / 1000));
}

RecordMoment RunRecorder::now() const {
    return {m_clock.wallNow(), m_clock.monotonicMs(), m_clock.bootId()};
}

qint64 RunRecorder::elapsedMsAt(const RecordMoment& moment) const {
    if (m_state == State::Paused)
        return m_elapsedMs;
    return m_elapsedMs + std::max<qint64>(0, moment.mono - m_anchorMono);
}

void RunRecorder::forget() {
    m_runId = 0;
    m_message.clear();
}

void RunRecorder::reportFailure(const QSqlError& error) {
    const bool wasWriting = m_db.canWrite();
    m_db.writeFailed(error);
    forget();
    if (wasWriting)
        emit failed(m_db.problem());
}

void RunRecorder::runStarted(const RunStart& start) {
    if (isRecording())
        runEnded(EndReason::Reset, int(elapsedMsAt(now()) / 1000));
    if (!m_db.canWrite())
        return;
    const RecordMoment moment = now();
    QSqlQuery query(m_db.connection());
    query.prepare(QStringLiteral("INSERT INTO runs (day, started_at, stage, stage_name, title, speaker, mode, planned_s,"
                                 " state, last_wall, last_mono, boot_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'running', ?, ?, ?)"));
    query.addBindValue(moment.wall.date().toString(Qt::ISODate));
    query.addBindValue(moment.wall.toMSecsSinceEpoch());
    query.addBindValue(start.stage);
    query.addBindValue(notNull(start.stageName));
    query.addBindValue(notNull(start.title));
    query.addBindValue(notNull(start.speaker));
    query.addBindValue(countModeName(start.mode));
    query.addBindValue(start.plannedSeconds);
    query.addBindValue(moment.wall.toMSecsSinceEpoch());
    query.addBindValue(moment.mono);
    query.addBindValue(notNull(moment.bootId));
    QSqlDatabase db = m_db.connection();
    if (!db.transaction())
        return reportFailure(db.lastError());
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        db.rollback();
        return reportFailure(error);
    }
    m_runId = query.lastInsertId().toLongLong();
    m_state = State::Running;
    m_mode = start.mode;
    m_targetSeconds = start.plannedSeconds;
    m_adjustedSeconds = 0;
    m_elapsedMs = 0;
    m_anchorMono = moment.mono;
    m_pausedMs = 0;
    m_phase = 0;
    m_message.clear();
    // The start event goes into the same transaction as the row.
    QSqlQuery event(db);
    event.prepare(QStringLiteral("INSERT INTO events (run_id, kind, wall, mono, elapsed_ms) VALUES (?, 'start', ?, ?, 0)"));
    event.addBindValue(m_runId);
    event.addBindValue(moment.wall.toMSecsSinceEpoch());
    event.addBindValue(moment.mono);
    if (!event.exec() || !db.commit()) {
        const QSqlError error = event.lastError().isValid() ? event.lastError() : db.lastError();
        db.rollback();
        return reportFailure(error);
    }
}

void RunRecorder::paused(int elapsedSeconds) {
    if (!isRecording() || m_state == State::Paused)
        return;
    const RecordMoment moment = now();
    m_elapsedMs = qint64(elapsedSeconds) * 1000;
    m_state = State::Paused;
    m_pauseMono = moment.mono;
    commit(QStringLiteral("pause"), moment);
}

void RunRecorder::resumed() {
    if (!isRecording() || m_state != State::Paused)
        return;
    const RecordMoment moment = now();
    m_pausedMs += std::max<qint64>(0, moment.mono - m_pauseMono);
    m_state = State::Running;
    m_anchorMono = moment.mono;
    commit(QStringLiteral("resume"), moment);
}

void RunRecorder::adjusted(int seconds) {
    if (!isRecording() || seconds == 0)
        return;
    m_adjustedSeconds += seconds;
    m_targetSeconds += seconds;
    commit(QStringLiteral("adjust"), now(), seconds);
}

void RunRecorder::messageSent(const QString& text) {
    if (!isRecording() || text == m_message)
        return;
    m_message = text;
    commit(QStringLiteral("message"), now(), 0, text);
}

void RunRecorder::phaseEntered(int phaseCode) {
    if (!isRecording() || phaseCode == m_phase)
        return;
    m_phase = phaseCode;
    // The phase is part of where the run stands, not an event of its own.
    commit(QString(), now(), phaseCode);
}

void RunRecorder::overtimeBegan() {
    if (isRecording())
        commit(QStringLiteral("overtime"), now());
}

void RunRecorder::runEnded(EndReason reason, int elapsedSeconds) {
    if (!isRecording())
        return;
    const RecordMoment moment = now();
    if (m_state == State::Paused)
        m_pausedMs += std::max<qint64>(0, moment.mono - m_pauseMono);
    m_elapsedMs = qint64(elapsedSeconds) * 1000;
    m_state = State::Paused; // counting is over
    if (commit(QStringLiteral("end"), moment, 0, endReasonName(reason), reason))
        forget();
}

bool RunRecorder::commit(const QString& kind, const RecordMoment& moment, qint64 value, const QString& text,
                         std::optional<EndReason> end) {
    if (!m_db.canWrite()) {
        forget();
        return false;
    }
    const qint64 elapsedMs = elapsedMsAt(moment);
    QSqlDatabase db = m_db.connection();
    if (!db.transaction()) {
        reportFailure(db.lastError());
        return false;
    }
    QSqlQuery query(db);
    auto failed = [&] {
        const QSqlError error = query.lastError().isValid() ? query.lastError() : db.lastError();
        db.rollback();
        reportFailure(error);
        return false;
    };
    if (!kind.isEmpty()) {
        query.prepare(QStringLiteral(
            "INSERT INTO events (run_id, kind, wall, mono, elapsed_ms, value, text) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        query.addBindValue(m_runId);
        query.addBindValue(kind);
        query.addBindValue(moment.wall.toMSecsSinceEpoch());
        query.addBindValue(moment.mono);
        query.addBindValue(elapsedMs);
        query.addBindValue(value);
        query.addBindValue(notNull(text));
        if (!query.exec())
            return failed();
    }
    const int overtimeSeconds = std::max(0, int(elapsedMs / 1000) - m_targetSeconds);
    query.prepare(QStringLiteral(
        "UPDATE runs SET state = ?, elapsed_ms = ?, paused_ms = ?, adjusted_s = ?, overtime_s = ?, phase = ?,"
        " message = ?, last_wall = ?, last_mono = ?, boot_id = ?, ended_at = ?, end_reason = ? WHERE id = ?"));
    query.addBindValue(end ? QStringLiteral("ended")
                           : (m_state == State::Paused ? QStringLiteral("paused") : QStringLiteral("running")));
    query.addBindValue(elapsedMs);
    query.addBindValue(m_pausedMs);
    query.addBindValue(m_adjustedSeconds);
    query.addBindValue(overtimeSeconds);
    query.addBindValue(m_phase);
    query.addBindValue(notNull(m_message));
    query.addBindValue(moment.wall.toMSecsSinceEpoch());
    query.addBindValue(moment.mono);
    query.addBindValue(notNull(moment.bootId));
    query.addBindValue(end ? QVariant(moment.wall.toMSecsSinceEpoch()) : QVariant(QMetaType::fromType<qint64>()));
    query.addBindValue(end ? QVariant(endReasonName(*end)) : QVariant(QMetaType::fromType<QString>()));
    query.addBindValue(m_runId);
    if (!query.exec())
        return failed();
    if (!db.commit())
        return failed();
    return true;
}

std::optional<RestorePoint> RunRecorder::interruptedRun() const {
    // A run can only be taken up where it can be recorded.
    if (!m_db.canWrite())
        return std::nullopt;
    QSqlQuery query(m_db.connection());
    query.prepare(QStringLiteral(
        "SELECT id, stage, stage_name, title, speaker, mode, planned_s, adjusted_s, elapsed_ms, state, phase,"
        " message, last_wall, last_mono, boot_id FROM runs WHERE ended_at IS NULL AND id <> ? ORDER BY id DESC LIMIT 1"));
    query.addBindValue(m_runId);
    if (!query.exec() || !query.next())
        return std::nullopt;
    RestorePoint point;
    point.runId = query.value(0).toLongLong();
    point.start.stage = query.value(1).toInt();
    point.start.stageName = query.value(2).toString();
    point.start.title = query.value(3).toString();
    point.start.speaker = query.value(4).toString();
    point.start.mode = countModeFromName(query.value(5).toString());
    point.start.plannedSeconds = query.value(6).toInt();
    point.adjustedSeconds = query.value(7).toInt();
    point.phase = query.value(10).toInt();
    point.message = query.value(11).toString();
    RunCheckpoint checkpoint;
    checkpoint.mode = point.start.mode;
    checkpoint.targetSeconds = point.targetSeconds();
    checkpoint.elapsedMs = query.value(8).toLongLong();
    checkpoint.paused = query.value(9).toString() == QLatin1String("paused");
    checkpoint.at = {QDateTime::fromMSecsSinceEpoch(query.value(12).toLongLong()), query.value(13).toLongLong(),
                     query.value(14).toString()};
    point.at = now();
    point.position = positionNow(checkpoint, point.at);
    point.elapsedMs = elapsedMsNow(checkpoint, point.at);
    return point;
}

void RunRecorder::takeUp(const RestorePoint& point) {
    if (!m_db.canWrite())
        return;
    const RecordMoment moment = now();
    {
        // Other open runs cannot be taken up: they end as crashed.
        QSqlQuery query(m_db.connection());
        query.prepare(QStringLiteral("UPDATE runs SET state = 'ended', ended_at = last_wall, end_reason = 'crashed'"
                                     " WHERE ended_at IS NULL AND id <> ?"));
        query.addBindValue(point.runId);
        if (!query.exec())
            return reportFailure(query.lastError());
        query.prepare(QStringLiteral("SELECT paused_ms FROM runs WHERE id = ?"));
        query.addBindValue(point.runId);
        if (!query.exec() || !query.next())
            return reportFailure(query.lastError());
        m_pausedMs = query.value(0).toLongLong();
        query.prepare(QStringLiteral("UPDATE runs SET restored = restored + 1 WHERE id = ?"));
        query.addBindValue(point.runId);
        if (!query.exec())
            return reportFailure(query.lastError());
    }
    m_runId = point.runId;
    m_mode = point.start.mode;
    m_adjustedSeconds = point.adjustedSeconds;
    m_targetSeconds = point.targetSeconds();
    // Counting goes on from where the position was taken, to the millisecond.
    const bool taken = point.at.wall.isValid() && point.at.bootId == moment.bootId;
    m_elapsedMs = taken ? point.elapsedMs : qint64(point.position.elapsedSeconds) * 1000;
    m_anchorMono = taken ? point.at.mono : moment.mono;
    m_state = point.position.paused ? State::Paused : State::Running;
    m_pauseMono = moment.mono;
    m_phase = point.phase;
    m_message = point.message;
    commit(QStringLiteral("crash-restored"), moment, point.position.elapsedSeconds);
}

void RunRecorder::closeInterrupted() {
    if (!m_db.canWrite())
        return;
    QSqlQuery query(m_db.connection());
    query.prepare(QStringLiteral("UPDATE runs SET state = 'ended', ended_at = last_wall, end_reason = 'crashed'"
                                 " WHERE ended_at IS NULL AND id <> ?"));
    query.addBindValue(m_runId);
    if (!query.exec())
        reportFailure(query.lastError());
}
