#include "DiskLogFileAccess.h"

#include <QCoreApplication>
#include <QSaveFile>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

bool DiskLogFileAccess::replace(const QString &path, const QByteArray &bytes, QString *reason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *reason = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

bool DiskLogFileAccess::open(const QString &path, QString *reason)
{
    close();
    m_file.setFileName(path);
    // ReadWrite alone would create a missing file; a missing file is written whole instead.
    if (!m_file.exists()) {
        *reason = QCoreApplication::translate("DiskLogFileAccess", "ファイルがありません。");
        return false;
    }
    if (!m_file.open(QIODevice::ReadWrite)) {
        *reason = m_file.errorString();
        return false;
    }
    return true;
}

qint64 DiskLogFileAccess::size()
{
    return m_file.size();
}

QByteArray DiskLogFileAccess::read(qint64 position, qint64 count)
{
    if (!m_file.seek(position))
        return {};
    return m_file.read(count);
}

bool DiskLogFileAccess::write(qint64 position, const QByteArray &bytes, QString *reason)
{
    if (!m_file.seek(position) || m_file.write(bytes) != bytes.size() || !m_file.flush()) {
        *reason = m_file.errorString();
        return false;
    }
    return true;
}

bool DiskLogFileAccess::truncate(qint64 size, QString *reason)
{
    if (!m_file.resize(size)) {
        *reason = m_file.errorString();
        return false;
    }
    return true;
}

bool DiskLogFileAccess::sync(QString *reason)
{
    if (!m_file.flush()) {
        *reason = m_file.errorString();
        return false;
    }
#if defined(Q_OS_WIN)
    const bool synced = _commit(m_file.handle()) == 0;
#elif defined(Q_OS_LINUX)
    // The data and the size, without the time stamps a full sync would also wait for.
    const bool synced = ::fdatasync(m_file.handle()) == 0;
#else
    const bool synced = ::fsync(m_file.handle()) == 0;
#endif
    if (!synced) {
        *reason = QCoreApplication::translate("DiskLogFileAccess",
                                              "ディスクへの書き出しに失敗しました。");
        return false;
    }
    return true;
}

void DiskLogFileAccess::close()
{
    if (m_file.isOpen())
        m_file.close();
}
