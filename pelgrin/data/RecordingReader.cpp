/*
 * Opens a recording of any known format. detect reads the head of the first file, unpacking gzip
 * if needed, and classifies it. read then either hands all the paths to LogReader for the
 * program's own logs, or reads one file whole and parses it through TableReader with the detected
 * or supplied column mapping. For tables, progress is split in two halves: reading the bytes
 * reports the first half of the file size and parsing reports the second. Own logs take their
 * start date from the last file's modification time.
 */
#include "RecordingReader.h"

#include "Gzip.h"
#include "TableReader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

// Enough bytes from a file's start for format detection.
constexpr qint64 kHeadBytes = 64 * 1024;
// Files are read in 1 MiB pieces so that progress can be reported, and the read cancelled, between
// pieces.
constexpr qint64 kReadPiece = 1 << 20;

QString tr(const char *text)
{
    return QCoreApplication::translate("RecordingReader", text);
}

QString displayName(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

bool RecordingReader::readBytes(const QString &path, QByteArray *bytes, QString *reason,
                                const std::function<bool(qint64, qint64)> &progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = tr("「%1」を開けません。\n%2").arg(path, file.errorString());
        return false;
    }
    // size is the size on disk; for a gzip file, progress therefore covers only the compressed
    // bytes.
    const qint64 size = file.size();
    bytes->clear();
    bytes->reserve(qsizetype(size));
    for (;;) {
        const QByteArray piece = file.read(kReadPiece);
        // The error is checked before the empty test, since a failed read can also yield an empty
        // piece, which would otherwise look like the end of the file.
        if (file.error() != QFileDevice::NoError) {
            *reason = tr("「%1」を読めません。\n%2").arg(path, file.errorString());
            return false;
        }
        if (piece.isEmpty())
            break;
        bytes->append(piece);
        // A false return stops the read with the cancel message; read() recognises a cancel by
        // that exact text.
        if (progress && !progress(bytes->size(), size)) {
            *reason = tr("読み込みを中止しました。");
            return false;
        }
    }
    // The gzip check runs after the whole file is in memory, so a compressed file is unpacked in a
    // single step.
    if (Gzip::isGzip(*bytes)) {
        QByteArray plain;
        QString why;
        if (!Gzip::decompress(*bytes, &plain, &why)) {
            *reason = tr("「%1」を展開できません: %2").arg(path, why);
            return false;
        }
        *bytes = std::move(plain);
    }
    return true;
}

QByteArray RecordingReader::head(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.read(kHeadBytes);
    if (!Gzip::isGzip(bytes))
        return bytes;
    // A compressed file is unpacked whole: its head alone is no complete stream. These files
    // are small beside their plain text.
    QString reason;
    QByteArray plain;
    if (!readBytes(path, &plain, &reason))
        return {};
    // Only the first kHeadBytes of the unpacked text are returned, the same amount a plain file
    // gives.
    return plain.left(kHeadBytes);
}

FileFormat::Detected RecordingReader::detect(const QString &path)
{
    const QByteArray bytes = head(path);
    return FileFormat::detect(std::string_view(bytes.constData(), std::size_t(bytes.size())),
                              displayName(path));
}

std::optional<RecordedLog::CivilDate> RecordingReader::dateFromFile(const QString &lastFile,
                                                                    double lastSeconds)
{
    // Example: with a modification time of 03:00:05 on some day D and lastSeconds 97200 (27 h),
    // stepping back gives 00:00:05 on D-1. Adding 12 h gives 12:00:05 on D-1, so the date is D-1.
    const QDateTime modified = QFileInfo(lastFile).lastModified();
    if (!modified.isValid())
        return std::nullopt;
    // The first day's midnight lies `lastSeconds` before the last sample; the file was
    // written a moment after it, so the nearest midnight is the one.
    const QDateTime midnight = modified.addSecs(-qint64(std::llround(lastSeconds)));
    // Adding half a day before taking the date picks the nearest midnight, so a point a few
    // seconds before or after midnight both give the day that starts there.
    const QDate date = midnight.addSecs(12 * 3600).date();
    return RecordedLog::CivilDate{date.year(), date.month(), date.day()};
}

RecordingReader::Result RecordingReader::read(const QStringList &paths,
                                              const std::optional<ColumnMapping> &mapping,
                                              const Progress &progress)
{
    Result result;
    if (paths.isEmpty())
        return result;
    // The first path alone decides the format.
    const FileFormat::Detected detected = detect(paths.first());
    result.format = detected.kind;
    // A file of no known format at all is told as our log reader tells a file that is no log.
    if ((detected.kind == FileFormat::Kind::PelgrinLog ||
         detected.kind == FileFormat::Kind::Unknown) &&
        !mapping) {
        LogReader::Result read = LogReader::read(paths, progress);
        result.log = std::move(read.log);
        result.files = read.files;
        result.cancelled = read.cancelled;
        result.error = read.error;
        // The error is cleared on LogReader's copy so that report() lists only cut files and
        // skipped lines; the error itself is already in result.error.
        read.error.clear();
        QStringList parts{LogReader::report(read)};
        if (!result.log.empty() && !result.files.isEmpty()) {
            // The date comes from the last file read and the last sample's time, since that file
            // was written last.
            result.log.setStartDate(dateFromFile(result.files.last(), result.log.times().back()));
            result.log.setStartDateFromFile(true);
        }
        result.report = parts.join(QStringLiteral("\n\n")).trimmed();
        return result;
    }
    // Files of other formats are read one at a time; a list of several is refused.
    if (paths.size() > 1) {
        result.error =
            tr("%1 のファイルは一つずつ開いてください。").arg(FileFormat::name(detected.kind));
        return result;
    }
    const QString &path = paths.first();
    if (!detected.error.isEmpty()) {
        result.error = detected.error;
        return result;
    }
    // A table that no layout recognises stops here with needsMapping set, so the caller can obtain
    // a mapping and call read again with it.
    if (!mapping && detected.kind == FileFormat::Kind::Table) {
        result.needsMapping = true;
        result.error = tr("「%1」はどの測定器の形式でもありません。"
                          "列の割り当てを決めてから読み込んでください。")
                           .arg(displayName(path));
        return result;
    }
    const qint64 fileSize = QFileInfo(path).size();
    QByteArray bytes;
    // Reading reports done/2 against the file size, which fills the first half of the bar; max
    // keeps total above zero for an empty file.
    if (!readBytes(path, &bytes, &result.error, [&](qint64 done, qint64 total) {
            return !progress || progress(done / 2, std::max<qint64>(total, 1));
        })) {
        // A cancel is told apart from a failure by its message text, and a cancel leaves no error.
        result.cancelled = progress && result.error == tr("読み込みを中止しました。");
        if (result.cancelled)
            result.error.clear();
        return result;
    }
    result.mapping = mapping ? *mapping : detected.mapping;
    const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
    // total is kept at least 1 so that the scaling below never divides by zero.
    const qint64 total = std::max<qint64>(qint64(bytes.size()), 1);
    TableReader::Result table = TableReader::read(
        view, result.mapping, displayName(path),
        [&](std::size_t done) {
            // Parsing fills the second half. With fileSize 1000 and 1000 bytes read, done=500
            // reports 500 + 250 = 750 of 1000. For a gzip file, done runs over the unpacked size
            // and is scaled back to the size on disk.
            return !progress || progress(fileSize / 2 + qint64(done) * fileSize / 2 / total,
                                         std::max<qint64>(fileSize, 1));
        },
        mapping ? std::nullopt : detected.startClock);
    // A cancelled parse discards whatever was read.
    if (table.cancelled) {
        result.cancelled = true;
        return result;
    }
    result.error = table.error;
    result.log = std::move(table.log);
    result.files = {path};
    result.report = table.warnings.join(QLatin1Char('\n'));
    return result;
}
