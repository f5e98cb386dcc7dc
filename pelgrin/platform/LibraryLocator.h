#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>

// Where the program looks for the libraries it loads at run time by file name: beside the
// program first, then in the library folder of the program's installation, then on the
// system's library path, never in the current folder. A swapped library is the user's
// choice, not the working folder's. Shared by the adapter library and the fuel gauge.
namespace LibraryLocator {

// The folders searched before the system's library path, in order.
QStringList programFolders();

// Loads `fileName` (a bare file name, searched as above, or an absolute path, taken as it
// is) into `library`. On failure `error` names every place tried and why the load failed.
bool load(QLibrary &library, const QString &fileName, QString &error);

} // namespace LibraryLocator
