#include "single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#include <unistd.h>

#include <algorithm>

namespace {

const QByteArray kRaise = "raise\n";

// Two spellings of one file (a symbolic link, "..") are one file.
QString canonicalFile(const QString& file) {
    const QFileInfo info(file);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
}

QString defaultRuntimeDir() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime : QDir::tempPath();
}

} // namespace

SingleInstance::SingleInstance(const QString& settingsFile, QString runtimeDir) {
    if (runtimeDir.isEmpty())
        runtimeDir = defaultRuntimeDir();
    const QByteArray hash =
        QCryptographicHash::hash(canonicalFile(settingsFile).toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    m_base = runtimeDir + QStringLiteral("/horavox-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash));
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockPath() const {
    return m_base + QStringLiteral(".lock");
}

QString SingleInstance::socketPath() const {
    return m_base + QStringLiteral(".socket");
}

bool SingleInstance::handOverToRunning(int waitMs) {
    m_lock = std::make_unique<QLockFile>(lockPath());
    m_lock->setStaleLockTime(0); // only a dead owner makes a lock stale, never its age
    if (m_lock->tryLock(0)) {
        listen();
        return false;
    }
    if (m_lock->error() != QLockFile::LockFailedError)
        return false; // no lock can be made here: run without the check

    // The running copy may still be starting: try until it listens, within the time.
    const QDeadlineTimer deadline(waitMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(500)) {
            socket.write(kRaise);
            socket.waitForBytesWritten(1000);
            socket.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 100, 2000)));
            return true;
        }
        // The owner died between our look at the lock and now: take the lock over.
        if (m_lock->tryLock(0)) {
            listen();
            return false;
        }
        QThread::msleep(100);
    }
    return true; // a running copy that does not answer still owns this settings file
}

void SingleInstance::listen() {
    // A socket left by a killed copy would refuse the name.
    QLocalServer::removeServer(socketPath());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(socketPath()))
        return; // the timer still runs; a second start then waits and exits
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine())
                    return;
                if (socket->readLine() == kRaise) {
                    socket->write("ok\n");
                    socket->flush();
                    emit activationRequested();
                }
                socket->disconnectFromServer();
            });
        }
    });
}
