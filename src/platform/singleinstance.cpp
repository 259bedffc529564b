#include "platform/singleinstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace platform {

namespace {
// Short, as the path of a local socket is limited to about a hundred bytes, and the same for
// every way of writing the folder's path.
QString nameFor(const QString& folder) {
    const QString canonical = QDir(folder).canonicalPath();
    const QByteArray key = (canonical.isEmpty() ? QDir(folder).absolutePath() : canonical).toUtf8();
    return QStringLiteral("lenkaro-") +
           QString::fromLatin1(
               QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24));
}

// The user's runtime folder, made by the system for this user on this computer alone. Qt checks
// that it is the user's own and closed to others, and gives none when it is not.
QString runtimeFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

// Without a runtime folder, the folder given is used, which the start has found to be the
// user's own.
QString socketPathFor(const QString& folder) {
#ifdef Q_OS_UNIX
    QString place = runtimeFolder();
    if (place.isEmpty())
        place = QDir(folder).absolutePath();
    return QDir(place).filePath(nameFor(folder));
#else
    // A named pipe, which the user's access list alone may open (QLocalServer::UserAccessOption).
    return nameFor(folder);
#endif
}

// The name of this computer as the lock file holds it.
QString thisHost() {
    return QSysInfo::machineHostName();
}
} // namespace

QString SingleInstance::lockPathFor(const QString& folder) {
    // The user folder may be synced to the user's other computers, and a lock in it would be
    // synced with it: the other computer would find it taken by a program it cannot see. The
    // lock belongs to this computer, beside the socket.
    const QString place = runtimeFolder();
    if (!place.isEmpty())
        return QDir(place).filePath(nameFor(folder) + QStringLiteral(".lock"));
    return QDir(folder).filePath(QStringLiteral("lenkaro.lock"));
}

namespace {

// True when the program at the other end of socket runs as the same user as this one. Whoever
// else reached the socket (root reaches every folder) is not listened to, and is told nothing.
bool isSameUser(const QLocalSocket& socket) {
#if defined(Q_OS_LINUX)
    struct ucred peer {};
    socklen_t size = sizeof peer;
    const int fd = int(socket.socketDescriptor());
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
#elif defined(Q_OS_UNIX)
    uid_t uid = 0;
    gid_t gid = 0;
    return ::getpeereid(int(socket.socketDescriptor()), &uid, &gid) == 0 && uid == ::geteuid();
#else
    Q_UNUSED(socket);
    return true;
#endif
}
} // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), lock(lockPathFor(folder)), serverName(socketPathFor(folder)) {
    // Only a lock whose program has ended is stale, however long the running one has held it.
    lock.setStaleLockTime(0);
    connect(&server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (!isSameUser(*socket)) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            emit activationRequested();
        }
    });
}

bool SingleInstance::claim() {
    bool locked = lock.tryLock(0);
    // A lock file that names no program (a start killed while writing it) holds nothing.
    qint64 pid = 0;
    QString host, application;
    // Nor does one that another computer wrote, which came here with a synced folder (where no
    // runtime folder holds the lock): its program runs there, on files of its own.
    if (!locked && lock.error() == QLockFile::LockFailedError) {
        const bool named = lock.getLockInfo(&pid, &host, &application);
        if ((!named || (!host.isEmpty() && host != thisHost())) && lock.removeStaleLockFile())
            locked = lock.tryLock(0);
    }
    if (locked) {
        // A socket file left by a program that was killed would keep the name taken.
        QLocalServer::removeServer(serverName);
        server.setSocketOptions(QLocalServer::UserAccessOption);
        server.listen(serverName);
        return true;
    }
    // A folder that cannot hold the lock file: run as if alone rather than not at all.
    if (lock.error() != QLockFile::LockFailedError)
        return true;
    askRunningToFront();
    return false;
}

void SingleInstance::askRunningToFront() {
    // The running program may be starting and not listen yet; it is given a few seconds.
    const QDeadlineTimer deadline(5000);
    QLocalSocket socket;
    while (!deadline.hasExpired()) {
        socket.connectToServer(serverName);
        if (socket.waitForConnected(500)) {
            if (isSameUser(socket)) {
                socket.write("front\n");
                socket.waitForBytesWritten(1000);
            }
            socket.disconnectFromServer();
            return;
        }
        QThread::msleep(100);
    }
}

} // namespace platform
