#include "LogFileWriter.h"

#include "LogFileAccess.h"
#include "LogFormat.h"

namespace {

// What follows the buffer in the file: the closing quote, CR LF.
const QByteArray kItemEnd = QByteArrayLiteral("\"\r\n");
// The bytes of the new lines that overwrite kItemEnd.
constexpr qint64 kOverlap = 3;

} // namespace

LogFileWriter::LogFileWriter(LogFileAccess &access) : m_access(access) {}

bool LogFileWriter::write(const QString &path, const QByteArray &written, const QByteArray &added,
                          bool inFile, bool finished, QString *reason)
{
    // A new line always starts with CR LF and a stamp: shorter additions are written whole.
    if (!inFile || (!added.isEmpty() && added.size() < kOverlap))
        return replaceWhole(path, written + added, reason);

    if (!m_access.open(path, reason))
        return replaceWhole(path, written + added, reason);
    bool repair = false;
    const bool grown =
        growInPlace(LogFormat::QuotedItem(written).size(), added, finished, &repair, reason);
    m_access.close();
    if (grown)
        return true;
    return repair && replaceWhole(path, written + added, reason);
}

bool LogFileWriter::replaceWhole(const QString &path, const QByteArray &buffer, QString *reason)
{
    return m_access.replace(path, LogFormat::QuotedItem(buffer), reason);
}

bool LogFileWriter::growInPlace(qint64 oldSize, const QByteArray &added, bool finished,
                                bool *repair, QString *reason)
{
    // Anything but the old item, such as a tail torn by a crash, is written whole.
    const qint64 size = m_access.size();
    if (size < oldSize || m_access.read(oldSize - kOverlap, kOverlap) != kItemEnd) {
        *repair = true;
        return false;
    }
    if (size > oldSize && !m_access.truncate(oldSize, reason)) {
        *repair = true;
        return false;
    }
    if (added.isEmpty())
        return !finished || m_access.sync(reason);

    const qint64 itemEnd = oldSize - kOverlap;
    const bool grown = m_access.write(oldSize, added.mid(kOverlap) + kItemEnd, reason) &&
                       m_access.write(itemEnd + 1, added.mid(1, kOverlap - 1), reason) &&
                       m_access.sync(reason) && m_access.write(itemEnd, added.left(1), reason) &&
                       m_access.sync(reason);
    if (!grown)
        restoreOldItem(oldSize);
    return grown;
}

void LogFileWriter::restoreOldItem(qint64 oldSize)
{
    // The single byte of step 3 either was written or was not: only the steps before it
    // can have failed half-way, and they left the closing quote in place. Cutting first
    // gives back the space a full disk took, so the three bytes after it can be put back.
    QString ignored;
    if (m_access.read(oldSize - kOverlap, 1) != kItemEnd.left(1))
        return;
    if (m_access.truncate(oldSize, &ignored) &&
        m_access.write(oldSize - kOverlap, kItemEnd, &ignored))
        m_access.sync(&ignored);
}
