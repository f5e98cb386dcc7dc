#pragma once

#include <QSettings>
#include <QStringList>

// The last files the viewer opened ("最近使ったファイル"), newest first, kept in the settings
// (group RecentFiles) so they stay for the next session.
namespace RecentFiles {

constexpr qsizetype Most = 10;

// `list` with `path` moved to the front, no path twice, at most Most.
QStringList added(QStringList list, const QString &path);

QStringList load();
void save(const QStringList &files);
QStringList load(QSettings &settings);
void save(QSettings &settings, const QStringList &files);

} // namespace RecentFiles
