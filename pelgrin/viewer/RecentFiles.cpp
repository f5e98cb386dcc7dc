/*
 * Keeps the list of recently opened files, newest first, under one group and key of the settings
 * store. added normalises the path to an absolute one, moves it to the front and trims the list to
 * Most entries. The overloads without arguments open the application's store and delegate to the
 * QSettings overloads, which do the reading and writing.
 */
#include "RecentFiles.h"

#include "SettingsStore.h"

#include <QFileInfo>

namespace {

const QString kApplication = QStringLiteral("KIV");
const QString kGroup = QStringLiteral("RecentFiles");
const QString kFiles = QStringLiteral("Files");

} // namespace

namespace RecentFiles {

QStringList added(QStringList list, const QString &path)
{
    // Making the path absolute ensures that the same file reached by different relative paths
    // gives a single entry.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Removing before prepending moves an existing entry instead of repeating it. For example, [a,
    // b, c] plus b gives [b, a, c].
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > Most)
        list.removeLast();
    return list;
}

QStringList load()
{
    return load(*OpenSettingsStore(kApplication));
}

void save(const QStringList &files)
{
    save(*OpenSettingsStore(kApplication), files);
}

QStringList load(QSettings &settings)
{
    settings.beginGroup(kGroup);
    QStringList files = settings.value(kFiles).toStringList();
    settings.endGroup();
    // Whatever the store holds is cleaned here: empty entries and repeats are dropped, and
    // anything past Most is cut off.
    files.removeAll(QString());
    files.removeDuplicates();
    return files.mid(0, Most);
}

void save(QSettings &settings, const QStringList &files)
{
    settings.beginGroup(kGroup);
    // The list is capped at Most on writing as well, so the stored list never grows past it.
    settings.setValue(kFiles, files.mid(0, Most));
    settings.endGroup();
}

} // namespace RecentFiles
