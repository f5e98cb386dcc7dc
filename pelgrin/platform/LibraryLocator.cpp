#include "LibraryLocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace LibraryLocator {

namespace {

bool tryLoad(QLibrary &library, const QString &path, const QStringList &lookedIn, QString &error)
{
    library.setFileName(path);
    if (library.load())
        return true;
    error = QCoreApplication::translate("LibraryLocator", "探した場所: %1\n%2")
                .arg(lookedIn.join(QCoreApplication::translate("LibraryLocator", "、")),
                     library.errorString());
    return false;
}

} // namespace

QStringList programFolders()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    QStringList folders{programFolder.absolutePath()};
#ifdef PELGRIN_INSTALL_LIBDIR_FROM_BINDIR
    // An installation outside the system's library path keeps its libraries in its own
    // library folder.
    const QString libraryFolder = QDir::cleanPath(
        programFolder.absoluteFilePath(QStringLiteral(PELGRIN_INSTALL_LIBDIR_FROM_BINDIR)));
    if (!folders.contains(libraryFolder))
        folders << libraryFolder;
#endif
    return folders;
}

bool load(QLibrary &library, const QString &fileName, QString &error)
{
    QStringList lookedIn;
    if (QFileInfo(fileName).isAbsolute()) {
        lookedIn << QDir::toNativeSeparators(fileName);
        return tryLoad(library, fileName, lookedIn, error);
    }
    for (const QString &folder : programFolders()) {
        const QString path = QDir(folder).absoluteFilePath(fileName);
        lookedIn << QDir::toNativeSeparators(path);
        if (QFileInfo::exists(path))
            return tryLoad(library, path, lookedIn, error);
    }
    // A bare file name makes the system search its library path, which never includes the
    // current folder unless the user put it there.
    lookedIn << QCoreApplication::translate("LibraryLocator", "システムのライブラリ検索パス");
    return tryLoad(library, QFileInfo(fileName).fileName(), lookedIn, error);
}

} // namespace LibraryLocator
