#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// Whether the run log can be used. ReadOnly: the runs can be shown but new ones
// are not recorded (a read-only or locked file, a full disk). Unavailable: the
// file cannot be read as a run log (not a database, a newer program's schema).
enum class RecordStatus { Closed, Ready, ReadOnly, Unavailable };

// The run log's file: opens it (creating or upgrading its schema), turns on
// write-ahead logging, and says what is wrong when it cannot be used. It never
// replaces, empties or rewrites a file it cannot use.
class RecordDatabase {
public:
    explicit RecordDatabase(QString connectionName = QStringLiteral("horavox-record"));
    ~RecordDatabase();
    RecordDatabase(const RecordDatabase&) = delete;
    RecordDatabase& operator=(const RecordDatabase&) = delete;

    RecordStatus open(const QString& path);
    void close();

    RecordStatus status() const { return m_status; }
    QString problem() const { return m_problem; } // for the user; empty when all is well
    QString path() const { return m_path; }
    bool canRead() const { return m_status == RecordStatus::Ready || m_status == RecordStatus::ReadOnly; }
    bool canWrite() const { return m_status == RecordStatus::Ready; }
    QSqlDatabase connection() const;
    QString connectionName() const { return m_connectionName; }

    // A write failed: nothing more is written, and the problem says why.
    void writeFailed(const QSqlError& error);

private:
    RecordStatus openFile(const QString& path);
    RecordStatus fail(RecordStatus status, const QString& problem);
    QString describe(const QSqlError& error) const;
    bool probeWrite(QSqlError* error);

    QString m_connectionName;
    QString m_path;
    RecordStatus m_status = RecordStatus::Closed;
    QString m_problem;
};
