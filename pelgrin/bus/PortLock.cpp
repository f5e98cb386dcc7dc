#include "PortLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char *kSystemLockFolder = "/run/lock";
// Enough for the three lines a holder writes.
constexpr int kHolderBytes = 512;
// A lock file removed by its holder between our open and our lock is opened again.
constexpr int kOpenAttempts = 5;

QString userName()
{
    const passwd *entry = ::getpwuid(::geteuid());
    if (entry != nullptr && entry->pw_name != nullptr)
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(::geteuid());
}

// The descriptor still names the file at `path`: not one its holder removed meanwhile.
bool stillAtPath(int descriptor, const QByteArray &path)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(descriptor, &opened) == 0 && ::lstat(path.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

PortLock::PortLock(QString folder) : m_folder(std::move(folder)) {}

PortLock::~PortLock()
{
    release();
}

QString PortLock::defaultFolder()
{
    const QString chosen = qEnvironmentVariable("PELGRIN_LOCK_DIR");
    if (!chosen.isEmpty())
        return chosen;
    if (::access(kSystemLockFolder, W_OK | X_OK) == 0)
        return QString::fromLatin1(kSystemLockFolder);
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
    return QStringLiteral("%1:%2").arg(kind).arg(portNum);
}

QString PortLock::path(std::int16_t portType, std::int16_t portNum) const
{
    // A file name without the colon, which some tools read as a host.
    QString name = portName(portType, portNum);
    name.replace(QLatin1Char(':'), QLatin1Char('-'));
    return QDir(m_folder).absoluteFilePath(QStringLiteral("pelgrin-%1.lock").arg(name));
}

bool PortLock::holds(std::int16_t portType, std::int16_t portNum) const
{
    return m_descriptor >= 0 && m_heldPath == path(portType, portNum);
}

int PortLock::openLockFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        // Opened first without O_CREAT: in a sticky folder the kernel refuses O_CREAT on a
        // file another user made (protected_regular), even when it exists.
        int descriptor = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor >= 0)
            return descriptor;
        if (errno == EACCES) // a file others may not write: locked all the same, unnamed
            return ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (errno != ENOENT)
            return -1;
        descriptor =
            ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            // Past the umask: any user's program may take the port after this one.
            ::fchmod(descriptor, 0666);
            return descriptor;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

void PortLock::writeHolder(int descriptor)
{
    const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                            QCoreApplication::applicationName().toUtf8() + '\n' +
                            userName().toUtf8() + '\n';
    if (::ftruncate(descriptor, 0) == 0) [[maybe_unused]]
        const ssize_t written = ::pwrite(descriptor, text.constData(), size_t(text.size()), 0);
}

QString PortLock::holderOf(int descriptor)
{
    std::array<char, kHolderBytes> bytes{};
    const ssize_t count = ::pread(descriptor, bytes.data(), bytes.size(), 0);
    if (count <= 0)
        return {};
    const QList<QByteArray> lines = QByteArray(bytes.data(), count).split('\n');
    const QString pid = QString::fromUtf8(lines.value(0).trimmed());
    const QString program = QString::fromUtf8(lines.value(1).trimmed());
    const QString user = QString::fromUtf8(lines.value(2).trimmed());
    if (pid.isEmpty())
        return {};
    return QCoreApplication::translate("PortLock", "%1 (PID %2、ユーザー %3)")
        .arg(program.isEmpty() ? QStringLiteral("?") : program, pid,
             user.isEmpty() ? QStringLiteral("?") : user);
}

bool PortLock::acquire(std::int16_t portType, std::int16_t portNum)
{
    const QString wanted = path(portType, portNum);
    if (m_descriptor >= 0 && m_heldPath == wanted)
        return true;
    m_holder.clear();
    const QByteArray name = QFile::encodeName(wanted);
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        const int descriptor = openLockFile(wanted);
        if (descriptor < 0) {
            // No lock can be made here; refusing would keep the port from everyone.
            release();
            return true;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            if (held)
                m_holder = holderOf(descriptor);
            ::close(descriptor);
            if (!held) {
                release();
                return true;
            }
            if (m_holder.isEmpty())
                m_holder = QDir::toNativeSeparators(wanted);
            return false;
        }
        if (!stillAtPath(descriptor, name)) {
            ::close(descriptor);
            continue;
        }
        writeHolder(descriptor);
        release();
        m_descriptor = descriptor;
        m_heldPath = wanted;
        return true;
    }
    release();
    return true;
}

void PortLock::release()
{
    if (m_descriptor < 0)
        return;
    // The file goes with the lock when it is ours to remove (a sticky folder lets only its
    // maker remove it); one another user made stays behind, empty, for the next taker.
    if (::unlink(QFile::encodeName(m_heldPath).constData()) != 0) [[maybe_unused]]
        const int emptied = ::ftruncate(m_descriptor, 0);
    ::close(m_descriptor);
    m_descriptor = -1;
    m_heldPath.clear();
}
