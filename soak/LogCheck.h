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

// `recorded` is the header followed by every line, each starting with CR LF. When
// `finished` the files must hold all of it; otherwise they must hold a leading part that
// ends at a line boundary and lacks at most `maxPending` lines.
Result compare(const Files &files, const QStringList &recorded, bool finished,
               qsizetype maxPending);

} // namespace LogCheck
