/*
 * Turns one path into a compared cell: seriesOf gathers the file and, when LogReader says it
 * begins a recording, the files that follow it; RecordingReader reads them with the optional
 * mapping. An empty log gives only a problem and no cell. Otherwise the read's report and error
 * become notes beside the cell, which is analysed with the given rules, summarised and named by
 * nameOf.
 */
#include "CellLoader.h"

#include "LogColumns.h"
#include "LogReader.h"
#include "RecordingReader.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CellLoader", text);
}

} // namespace

QStringList CellLoader::seriesOf(const QString &path)
{
    QStringList files{path};
    if (LogReader::startsRecording(path))
        files += LogReader::followingFiles(path);
    return files;
}

QString CellLoader::nameOf(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    const auto chop = [&name](const QString &suffix) {
        // The size test keeps a name that is only the suffix, such as ".gz", from being chopped to
        // nothing.
        if (name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive))
            name.chop(suffix.size());
    };
    chop(QStringLiteral(".gz"));
    // "cellA.bdf.csv" loses ".csv" here and then ".bdf" below; "cellA.bdf.gz" loses ".gz", then
    // ".bdf" here. A dot at index 0 is left alone, so ".bdf" stays as it is.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    chop(QStringLiteral(".bdf"));
    return name;
}

CellLoader::Loaded CellLoader::load(const QString &path, const PhaseRules &rules,
                                    const std::optional<ColumnMapping> &mapping)
{
    Loaded loaded;
    RecordingReader::Result read = RecordingReader::read(seriesOf(path), mapping);
    // With no log, a table needing a mapping is reported first; otherwise the reader's error, or a
    // plain "no records" message when it gave none.
    if (read.log.empty()) {
        if (read.needsMapping)
            loaded.problem = tr("「%1」はどの測定器の形式でもない表です。ビューアで列の割り当て"
                                "を決めて開いてください。")
                                 .arg(QFileInfo(path).fileName());
        else
            loaded.problem = read.error.isEmpty()
                                 ? tr("「%1」には記録が含まれていません。").arg(path)
                                 : read.error;
        return loaded;
    }
    QStringList notes;
    if (!read.report.isEmpty())
        notes.append(read.report);
    if (!read.error.isEmpty())
        notes.append(read.error);
    // The problem can be non-empty even when a cell is returned, so callers show it without
    // treating it as a failure.
    loaded.problem = notes.join(QLatin1Char('\n'));
    ComparedCell cell;
    cell.files = read.files;
    cell.format = read.format;
    cell.log = std::move(read.log);
    cell.analysis = BatteryAnalysis::analyse(LogColumns::of(cell.log), rules);
    cell.summary = CellSummary::of({}, cell.analysis);
    cell.rename(nameOf(path));
    loaded.cell = std::move(cell);
    return loaded;
}
