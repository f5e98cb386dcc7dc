#include "PortLock.h"

#include <QDir>
#include <QStandardPaths>

PortLock::PortLock(QString folder) : m_folder(std::move(folder)) {}

PortLock::~PortLock() = default;

QString PortLock::defaultFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

QString PortLock::portName(std::int16_t portType, std::int16_t portNum)
{
    QString kind;
    if (portType == 5)
        kind = QStringLiteral("serial");
    else if (portType == 6)
        kind = QStringLiteral("usb");
    else
        kind = QStringLiteral("type%1").arg(portType);
    return QStringLiteral("%1-%2").arg(kind).arg(portNum);
}

QString PortLock::path(std::int16_t portType, std::int16_t portNum) const
{
    return QDir(m_folder).absoluteFilePath(
        QStringLiteral("pelgrin-port-%1.lock").arg(portName(portType, portNum)));
}

bool PortLock::acquire(std::int16_t portType, std::int16_t portNum)
{
    const QString wanted = path(portType, portNum);
    if (m_lock && m_heldPath == wanted && m_lock->isLocked())
        return true;
    release();
    m_holder.clear();
    auto lock = std::make_unique<QLockFile>(wanted);
    // Recordings run for days: only a lock whose process is gone counts as stale.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        m_heldPath = wanted;
        return true;
    }
    if (lock->error() != QLockFile::LockFailedError)
        return true; // no lock can be made here; refusing would keep the port from everyone
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock->getLockInfo(&pid, &host, &application))
        m_holder = application.isEmpty() ? QStringLiteral("PID %1").arg(pid)
                                         : QStringLiteral("%1 (PID %2)").arg(application).arg(pid);
    else
        m_holder = QDir::toNativeSeparators(wanted);
    return false;
}

void PortLock::release()
{
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
    m_heldPath.clear();
}
