#include "record_database.h"

#include "record_schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

// The primary result codes of SQLite that decide what the user is told.
enum SqliteCode { Busy = 5, Locked = 6, ReadOnlyDb = 8, Corrupt = 11, Full = 13, CantOpen = 14, NotADb = 26 };

int sqliteCode(const QSqlError& error) {
    return error.nativeErrorCode().toInt() & 0xff;
}

// The texts of this file, under their translation context.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(RecordDatabase)
};

// An empty file is an empty database; anything else must start with SQLite's header.
bool looksLikeSqlite(const QString& path) {
    QFile file(path);
    if (!file.exists() || file.size() == 0)
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return true; // let SQLite say why it cannot be read
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

} // namespace

RecordDatabase::RecordDatabase(QString connectionName) : m_connectionName(std::move(connectionName)) {}

RecordDatabase::~RecordDatabase() {
    close();
}

QSqlDatabase RecordDatabase::connection() const {
    return QSqlDatabase::database(m_connectionName, false);
}

void RecordDatabase::close() {
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    m_status = RecordStatus::Closed;
}

RecordStatus RecordDatabase::fail(RecordStatus status, const QString& problem) {
    m_status = status;
    m_problem = problem;
    return m_status;
}

QString RecordDatabase::describe(const QSqlError& error) const {
    switch (sqliteCode(error)) {
    case Busy:
    case Locked:
        return Text::tr("记录文件 %1 正被另一个程序使用，计时不会记录。").arg(m_path);
    case ReadOnlyDb:
        return Text::tr("记录文件 %1 是只读的，计时不会记录。").arg(m_path);
    case Full:
        return Text::tr("磁盘已满，计时记录已停止（%1）。").arg(m_path);
    case NotADb:
    case Corrupt:
        return Text::tr("记录文件 %1 不是计时记录，未作改动。").arg(m_path);
    default:
        return Text::tr("无法使用记录文件 %1：%2").arg(m_path, error.text());
    }
}

RecordStatus RecordDatabase::open(const QString& path) {
    close();
    m_path = path;
    m_problem.clear();
    if (openFile(path) == RecordStatus::Unavailable) {
        const QString problem = m_problem;
        close(); // nothing more is read from a file that is not a run log
        fail(RecordStatus::Unavailable, problem);
    }
    return m_status;
}

RecordStatus RecordDatabase::openFile(const QString& path) {
    if (!looksLikeSqlite(path))
        return fail(RecordStatus::Unavailable, Text::tr("记录文件 %1 不是计时记录，未作改动。").arg(path));

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(path);
    // Another program holding the file must not stall the timer: give up quickly.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=50"));
    if (!db.open())
        return fail(RecordStatus::Unavailable, describe(db.lastError()));

    QSqlError error;
    const int version = readSchemaVersion(db, &error);
    if (version < 0)
        return fail(RecordStatus::Unavailable, describe(error));
    if (version > currentSchemaVersion())
        return fail(RecordStatus::Unavailable,
                    Text::tr("记录文件 %1 来自更新版本的程序（格式 %2），未作改动。").arg(path).arg(version));
    if (version < currentSchemaVersion() && !migrateSchema(db, version, recordSchemaSteps(), &error))
        return fail(RecordStatus::Unavailable, describe(error));

    QSqlQuery query(db);
    // Each event is its own transaction, written through before the call returns,
    // so neither a crash nor a power cut loses what was already shown.
    query.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    query.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    query.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    if (!probeWrite(&error))
        return fail(RecordStatus::ReadOnly, describe(error));
    m_status = RecordStatus::Ready;
    return m_status;
}

// A write that changes nothing tells at once whether runs can be recorded.
bool RecordDatabase::probeWrite(QSqlError* error) {
    QSqlQuery query(connection());
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")) ||
        !query.exec(QStringLiteral("UPDATE schema_version SET version = version")) ||
        !query.exec(QStringLiteral("COMMIT"))) {
        *error = query.lastError();
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}

void RecordDatabase::writeFailed(const QSqlError& error) {
    if (m_status != RecordStatus::Ready)
        return;
    m_status = RecordStatus::ReadOnly;
    m_problem = describe(error);
}
