#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Compares the log files of one recording with the lines the program recorded. A recording
// writes base.txt, then base1.txt, base2.txt ... after each roll-over; together, without
// their quotes, they hold the header and every line in order.
namespace LogCheck {

struct Files
{
    QStringList names;
    // The files' contents without the quotes, joined in order.
    QByteArray joined;
    // Files that are not one complete quoted item.
    QStringList broken;
};

struct Result
{
    qsizetype recordedLines = 0;
    qsizetype linesInFiles = 0;
    qsizetype missing = 0;
    qsizetype duplicated = 0;
    // Recorded lines not yet in any file (the ones a crash now would lose).
    qsizetype pending = 0;
    bool inOrder = true;
    QStringList problems;
};

// Reads base.txt, base1.txt, ... as long as they exist.
Files read(const QString &base);

// The lines of text in which each line starts with CR LF, without the breaks.
QList<QByteArray> lines(const QByteArray &joined);
// The inverse of lines().
QByteArray joined(const QList<QByteArray> &lines);
// The lines of a file written as the expected lines of a recording; none when it is missing.
QList<QByteArray> readExpected(const QString &path);

// `recorded` holds the header and then every line, as lines() splits them out of the bytes
// the files should hold. When `finished` the files must hold all of it; otherwise they must
// hold a leading part that ends at a line boundary and lacks at most `maxPending` lines.
Result compare(const Files &files, const QList<QByteArray> &recorded, bool finished,
               qsizetype maxPending);

} // namespace LogCheck
