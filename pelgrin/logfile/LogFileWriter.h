#pragma once

#include <QByteArray>
#include <QString>

class LogFileAccess;

// Writes the log file after a flush: the whole converted buffer as one quoted item and CR LF.
// A file this recording already wrote grows in place, so a flush costs the same near the
// roll-over size as at the start; its bytes are the same as a whole rewrite's.
//
// The growth is ordered so a crash or a failed write at any byte leaves the file starting
// with the last complete item, every line of every completed flush in it:
//   1. the new lines but their first three bytes, the closing quote and CR LF go past the end;
//   2. the old CR LF after the closing quote becomes the new lines' second and third bytes;
//   3. (synced to disk first) the old closing quote becomes their first byte, in a write of
//      one byte, which cannot be torn: only now does the longer item exist.
// Until step 3 the old item is whole and the bytes after it are the torn tail. The next
// write finds such a tail, or any file that is not what this recording wrote, and writes
// the file whole, which repairs it.
//
// Two disk syncs per write, one before step 3 and one after it: when a write returns, the
// longer item is on the disk, so a power cut loses no line of a completed write. A write
// that fails is undone before it returns: the file is cut back to the old item, which also
// gives back the space a full disk took.
class LogFileWriter
{
public:
    explicit LogFileWriter(LogFileAccess &access);

    // `written` is the converted buffer already in the file (the file holds it as a quoted
    // item when `inFile`), `added` the converted lines that follow it. False with the reason
    // when the file could not be written; it then holds the old item alone as far as the disk
    // lets it (a program killed half-way leaves a tail after it that the next write removes).
    // `finished`: nothing more goes to this file.
    bool write(const QString &path, const QByteArray &written, const QByteArray &added, bool inFile,
               bool finished, QString *reason);

private:
    bool replaceWhole(const QString &path, const QByteArray &buffer, QString *reason);
    // False with `repair` set when the file is not the expected old item and has to be
    // written whole; false without it when a write failed.
    bool growInPlace(qint64 oldSize, const QByteArray &added, bool finished, bool *repair,
                     QString *reason);
    // After a failed growth: back to the old item, as far as the disk lets us.
    void restoreOldItem(qint64 oldSize);

    LogFileAccess &m_access;
};
