#include "InstanceLock.h"

#include <QDir>
#include <QStandardPaths>

InstanceLock::InstanceLock(QString path) : m_path(std::move(path)) {}

QString InstanceLock::defaultPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).absoluteFilePath(QStringLiteral("pelgrin-kr7400.lock"));
}

bool InstanceLock::acquire()
{
    if (m_lock && m_lock->isLocked())
        return true;
    m_lock = std::make_unique<QLockFile>(m_path);
    // The program runs for days: only a lock whose process is gone counts as stale,
    // never one that is merely old.
    m_lock->setStaleLockTime(0);
    // tryLock removes a lock file whose process no longer runs before it gives up.
    if (m_lock->tryLock(0))
        return true;
    // Only a lock held by a running copy means a second start. A lock that cannot be made
    // at all (an unwritable runtime folder) must not keep the program from starting.
    return m_lock->error() != QLockFile::LockFailedError;
}
