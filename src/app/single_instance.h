#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

// One running timer per settings file. The first start takes a lock named
// after the file and listens on a local socket; a later start with the same
// file finds the lock held, asks the running copy to come to the front and
// stops. The lock is a file holding the owner's process id, so the lock of a
// killed copy is seen as stale and taken over.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // runtimeDir is where the lock and the socket live (empty: $XDG_RUNTIME_DIR, else the temporary folder).
    explicit SingleInstance(const QString& settingsFile, QString runtimeDir = {});
    ~SingleInstance() override;

    // True when another copy runs on this settings file: it has been asked to
    // come to the front, and this one should exit. False when this copy is
    // the first, or when no lock can be made at all (then it simply runs).
    bool handOverToRunning(int waitMs = 5000);

    QString lockPath() const;
    QString socketPath() const;

signals:
    // A later start asked this copy to come to the front.
    void activationRequested();

private:
    void listen();
    QString m_base; // folder and name of the lock and the socket, without the suffix
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
