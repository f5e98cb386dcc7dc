#include "LogCheck.h"

#include <QFile>
#include <QHash>

#include <algorithm>

namespace LogCheck {

namespace {

const QByteArray kLineBreak = QByteArrayLiteral("\r\n");

bool isQuotedItem(const QByteArray &bytes)
{
    return bytes.size() >= 4 && bytes.startsWith('"') && bytes.endsWith("\"\r\n") &&
           bytes.count('"') == 2;
}

} // namespace

// Lines as the file holds them; each recorded piece starts with CR LF, so the text before
// the first break is empty and dropped.
QList<QByteArray> lines(const QByteArray &joined)
{
    QList<QByteArray> lines;
    qsizetype from = 0;
    while (from < joined.size()) {
        // A view, not a copy: copying the rest at every line would cost the square of a
        // megabyte file.
        if (!QByteArrayView(joined).sliced(from).startsWith(kLineBreak)) {
            lines.append(QByteArrayLiteral("<no line break at ") + QByteArray::number(from) +
                         QByteArrayLiteral(">"));
            break;
        }
        from += kLineBreak.size();
        const qsizetype next = joined.indexOf(kLineBreak, from);
        const qsizetype end = next < 0 ? joined.size() : next;
        lines.append(joined.sliced(from, end - from));
        from = end;
    }
    return lines;
}

QByteArray joined(const QList<QByteArray> &lines)
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += kLineBreak + line;
    return bytes;
}

QList<QByteArray> readExpected(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return lines(file.readAll());
}

Files read(const QString &base)
{
    Files files;
    for (int counter = 0;; ++counter) {
        const QString name =
            base + (counter == 0 ? QString() : QString::number(counter)) + QStringLiteral(".txt");
        QFile file(name);
        if (!file.exists() || !file.open(QIODevice::ReadOnly))
            break;
        const QByteArray bytes = file.readAll();
        files.names.append(name);
        if (!isQuotedItem(bytes)) {
            files.broken.append(name);
            continue;
        }
        files.joined += bytes.mid(1, bytes.size() - 4);
    }
    return files;
}

Result compare(const Files &files, const QList<QByteArray> &expected, bool finished,
               qsizetype maxPending)
{
    Result result;
    const QList<QByteArray> found = lines(files.joined);
    // The header is not a recorded sample line.
    result.recordedLines = std::max<qsizetype>(0, expected.size() - 1);
    result.linesInFiles = std::max<qsizetype>(0, found.size() - 1);
    for (const QString &name : files.broken)
        result.problems.append(QStringLiteral("not one complete quoted item: ") + name);

    QHash<QByteArray, int> wanted;
    for (const QByteArray &line : expected)
        ++wanted[line];
    QHash<QByteArray, int> seen;
    for (const QByteArray &line : found)
        ++seen[line];
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        result.duplicated += std::max(0, it.value() - wanted.value(it.key()));

    qsizetype same = 0;
    while (same < found.size() && same < expected.size() && found.at(same) == expected.at(same))
        ++same;
    result.inOrder = same == found.size();
    // Sample lines only: before the first write the header is missing too.
    result.pending = expected.size() - same - (same == 0 && !expected.isEmpty() ? 1 : 0);
    if (!result.inOrder)
        result.problems.append(QStringLiteral("files differ from the recording at line %1: '%2'")
                                   .arg(same)
                                   .arg(QString::fromLatin1(found.at(same))));
    if (finished) {
        result.missing = result.pending;
        if (result.pending > 0)
            result.problems.append(
                QStringLiteral("%1 recorded lines missing from the files").arg(result.pending));
    } else if (result.pending > maxPending) {
        result.problems.append(QStringLiteral("%1 lines not in the files (at most %2 may be)")
                                   .arg(result.pending)
                                   .arg(maxPending));
    }
    if (result.duplicated > 0)
        result.problems.append(QStringLiteral("%1 lines more often in the files than recorded")
                                   .arg(result.duplicated));
    return result;
}

} // namespace LogCheck
