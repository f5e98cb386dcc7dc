/*
 * Implements LogFileAccess on the local disk. Whole-file writes go through QSaveFile, which writes
 * a temporary file and puts it in place on commit. In-place changes use one QFile opened
 * read-write and unbuffered. On Windows those changes go through QFile and _commit; elsewhere they
 * use the descriptor with pread, pwrite, ftruncate and fsync or fdatasync, so errno names the
 * failing call. open must succeed before size, read, write, truncate or sync are used.
 */
#include "DiskLogFileAccess.h"

#include "FileErrorText.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A device write may take only part of the bytes (a disk that fills up takes what fits);
// the next call then fails with the reason.
bool writeAll(QFileDevice &file, const QByteArray &bytes)
{
    // The loop continues because a write may take fewer bytes than asked; a zero or negative
    // result stops it, so a full disk ends the loop instead of spinning.
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

bool DiskLogFileAccess::replace(const QString &path, const QByteArray &bytes, QString *reason)
{
    QSaveFile file(path);
    // The reason is read before cancelWriting, while the device still holds the error; cancelling
    // discards the temporary file so the old file stays whole.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(file, bytes) ||
        !file.commit()) {
        *reason = FileErrorText::fromDevice(file);
        file.cancelWriting();
        return false;
    }
    return true;
}

bool DiskLogFileAccess::open(const QString &path, QString *reason)
{
    // Any file already open is closed first, so one object has at most one open file.
    close();
    m_file.setFileName(path);
    // ReadWrite alone would create a missing file; a missing file is written whole instead.
    if (!m_file.exists()) {
        *reason = QCoreApplication::translate("DiskLogFileAccess", "ファイルがありません。");
        return false;
    }
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        *reason = FileErrorText::fromDevice(m_file);
        return false;
    }
    return true;
}

#ifdef Q_OS_WIN

qint64 DiskLogFileAccess::size()
{
    return m_file.size();
}

QByteArray DiskLogFileAccess::read(qint64 position, qint64 count)
{
    // Gives an empty array when the seek fails; near the end of the file the read may return fewer
    // bytes than asked.
    if (!m_file.seek(position))
        return {};
    return m_file.read(count);
}

bool DiskLogFileAccess::write(qint64 position, const QByteArray &bytes, QString *reason)
{
    if (!m_file.seek(position) || !writeAll(m_file, bytes)) {
        *reason = FileErrorText::fromDevice(m_file);
        return false;
    }
    return true;
}

bool DiskLogFileAccess::truncate(qint64 size, QString *reason)
{
    if (!m_file.resize(size)) {
        *reason = FileErrorText::fromDevice(m_file);
        return false;
    }
    return true;
}

bool DiskLogFileAccess::sync(QString *reason)
{
    // On failure, errno is read at once, before any other call can change it.
    if (_commit(m_file.handle()) != 0) {
        *reason = FileErrorText::fromErrno(errno);
        return false;
    }
    return true;
}

#else

// The system calls themselves, so the reason is the error number of the call that failed.

qint64 DiskLogFileAccess::size()
{
    struct stat status
    {
    };
    // Gives -1 when fstat fails.
    return ::fstat(m_file.handle(), &status) == 0 ? qint64(status.st_size) : -1;
}

QByteArray DiskLogFileAccess::read(qint64 position, qint64 count)
{
    // A negative count gives an empty buffer and the loop does not run; afterwards the buffer is
    // cut to the bytes actually read, so a read past the end returns fewer bytes.
    QByteArray bytes(qsizetype(std::max<qint64>(count, 0)), Qt::Uninitialized);
    qint64 done = 0;
    while (done < count) {
        const ssize_t got = ::pread(m_file.handle(), bytes.data() + done, std::size_t(count - done),
                                    off_t(position + done));
        // An interrupted call is retried; an error or end of file ends the read with what was
        // already read.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    bytes.truncate(qsizetype(done));
    return bytes;
}

bool DiskLogFileAccess::write(qint64 position, const QByteArray &bytes, QString *reason)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(m_file.handle(), bytes.constData() + done,
                                     std::size_t(bytes.size() - done), off_t(position + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            *reason = FileErrorText::fromErrno(put < 0 ? errno : EIO);
            return false;
        }
        done += put;
    }
    return true;
}

bool DiskLogFileAccess::truncate(qint64 size, QString *reason)
{
    if (::ftruncate(m_file.handle(), off_t(size)) != 0) {
        *reason = FileErrorText::fromErrno(errno);
        return false;
    }
    return true;
}

bool DiskLogFileAccess::sync(QString *reason)
{
#ifdef Q_OS_LINUX
    // The data and the size, without the time stamps a full sync would also wait for.
    const bool synced = ::fdatasync(m_file.handle()) == 0;
#else
    const bool synced = ::fsync(m_file.handle()) == 0;
#endif
    if (!synced) {
        *reason = FileErrorText::fromErrno(errno);
        return false;
    }
    return true;
}

#endif

void DiskLogFileAccess::close()
{
    // Closes only when the file is open, so a second call, or a call before open, does nothing.
    if (m_file.isOpen())
        m_file.close();
}
