#include "RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString userName()
{
    const uid_t uid = ::geteuid();
    const passwd *entry = ::getpwuid(uid);
    if (entry != nullptr && entry->pw_name != nullptr)
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(uid);
}

// The folder exists, is a folder (not a link) of this user's, and only this user can enter
// it; a folder of ours with looser permissions is tightened.
bool usable(const QByteArray &path)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info = {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid())
        return false;
    return (info.st_mode & 0777) == 0700 || ::chmod(path.constData(), 0700) == 0;
}

} // namespace

namespace RuntimeFolder {

void ensure()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    // The name Qt itself would choose, so a lock taken by an earlier run is found there.
    const QString folder = QDir::tempPath() + QStringLiteral("/runtime-") + userName();
    const QByteArray path = QFile::encodeName(folder);
    if (usable(path))
        qputenv("XDG_RUNTIME_DIR", path);
}

} // namespace RuntimeFolder
