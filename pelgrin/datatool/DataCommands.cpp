/*
 * Runs the subcommands of pelgrin-data on a parsed command line. run() sends compare straight to
 * CompareCommand. Every other command first goes through load(), which reads all files into
 * m_read, and then to one method that works on that recording. Results go to m_out through print()
 * and problems to m_err through fail(). A file problem ends with FileExitCode. setPdfWriter() has
 * to be called before run() for report to get the PDF writer or the reason it is missing.
 */
#include "DataCommands.h"

#include "BatteryAnalysis.h"
#include "BdfWriter.h"
#include "CompareCommand.h"
#include "CsvExport.h"
#include "CurvesCommand.h"
#include "CycleReport.h"
#include "LogColumns.h"
#include "LogWriter.h"
#include "StatsCommand.h"
#include "ToolOutput.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

#ifndef PELGRIN_VERSION
#define PELGRIN_VERSION "0"
#endif

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DataCommands", text);
}

// "9:05:07" of the day, with the days after the first; elapsed time the same way.
QString clock(double seconds)
{
    const auto whole = static_cast<qint64>(std::floor(std::max(0.0, seconds)));
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg(whole % 86400 / 3600)
                             .arg(whole / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(whole % 60, 2, 10, QLatin1Char('0'));
    return whole >= 86400 ? tr("%1日後 %2").arg(whole / 86400).arg(time) : time;
}

} // namespace

void DataCommands::print(const QString &text)
{
    ToolOutput::print(m_out, text);
}

void DataCommands::fail(const QString &text)
{
    ToolOutput::fail(m_err, text);
}

bool DataCommands::load()
{
    std::optional<ColumnMapping> mapping;
    // A mapping file that is named but cannot be read stops the command before any recording is
    // read.
    if (!m_line.mappingFile().isEmpty()) {
        mapping = ColumnMapping::fromFile(m_line.mappingFile());
        if (!mapping) {
            fail(tr("列の割り当て「%1」を読めません。").arg(m_line.mappingFile()));
            return false;
        }
    }
    m_read = RecordingReader::read(m_line.files(), mapping);
    // The reader's report is written even when reading succeeds, so its notes reach the user
    // either way.
    if (!m_read.report.isEmpty())
        fail(m_read.report);
    // An empty log is a failure. The reader's own error is preferred, and the fallback message
    // names only the first file.
    if (m_read.log.empty()) {
        fail(m_read.error.isEmpty()
                 ? tr("「%1」には記録が含まれていません。").arg(m_line.files().first())
                 : m_read.error);
        if (m_read.needsMapping)
            fail(tr("ビューアの「列の割り当て」で割り当てを保存し、--mapping で渡してください。"));
        return false;
    }
    // Once records exist, a reader error is only a warning and the command goes on.
    if (!m_read.error.isEmpty())
        fail(m_read.error);
    // A --date value replaces the start date. Clearing the from-file flag stops info and convert
    // from saying the date came from the file's modification time.
    if (m_line.date()) {
        const QDate date = QDate::fromString(*m_line.date(), Qt::ISODate);
        m_read.log.setStartDate(RecordedLog::CivilDate{date.year(), date.month(), date.day()});
        m_read.log.setStartDateFromFile(false);
    }
    return true;
}

int DataCommands::run()
{
    // Every file of a comparison is a cell of its own, read by the command itself.
    if (m_line.command() == DataCommandLine::Command::Compare)
        return CompareCommand(m_line, m_out, m_err).run();
    if (!load())
        return FileExitCode;
    switch (m_line.command()) {
    case DataCommandLine::Command::Info:
        return info();
    case DataCommandLine::Command::Convert:
        return convert();
    case DataCommandLine::Command::Cycles:
        return cycles();
    case DataCommandLine::Command::Compare:
        break;
    case DataCommandLine::Command::Report:
        return report();
    case DataCommandLine::Command::Stats:
        return stats();
    case DataCommandLine::Command::Curves:
        return CurvesCommand(m_line, m_read, m_out, m_err).run();
    }
    return FileExitCode;
}

int DataCommands::info()
{
    const RecordedLog &log = m_read.log;
    QStringList lines;
    lines.append(tr("ファイル: %1").arg(m_read.files.join(QStringLiteral(", "))));
    lines.append(tr("形式: %1").arg(FileFormat::name(m_read.format)));
    lines.append(tr("サンプル: %1").arg(log.size()));
    // load() refused an empty log, so front() and back() have a sample.
    const double from = log.times().front();
    const double to = log.times().back();
    const bool ofDay = log.timeBase() == RecordedLog::TimeBase::TimeOfDay;
    lines.append((ofDay ? tr("期間: %1 ～ %2 (%3)") : tr("期間: 経過 %1 ～ %2 (%3)"))
                     .arg(clock(from), clock(to), clock(to - from)));
    if (const auto &d = log.startDate())
        lines.append(
            (log.startDateFromFile() ? tr("日付: %1 (ファイルの更新日時から)") : tr("日付: %1"))
                .arg(QDate(d->year, d->month, d->day).toString(Qt::ISODate)));
    // Each break starts a new section. Example: 2 breaks print 3 sections and 2 interruptions.
    lines.append(tr("区間: %1 (中断 %2 回)").arg(log.breaks().size() + 1).arg(log.breaks().size()));
    lines.append(log.chargeSource() == RecordedLog::ChargeSource::Counter
                     ? tr("積算容量: 機器の積算カウンタ")
                     : tr("積算容量: 電流の積分"));
    if (!log.hasTemperature())
        lines.append(tr("温度: なし"));
    if (!log.instrumentCycles().empty())
        lines.append(tr("機器のサイクル番号: %1 ～ %2")
                         .arg(log.instrumentCycles().front())
                         .arg(log.instrumentCycles().back()));
    // Pelgrin logs have a fixed layout, so the column assignment is listed only for other formats.
    if (m_read.format != FileFormat::Kind::PelgrinLog) {
        lines.append(tr("列:"));
        for (const QString &column : m_read.mapping.describe())
            lines.append(QStringLiteral("  ") + column);
    }
    print(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    return 0;
}

int DataCommands::convert()
{
    const QString &target = m_line.target();
    // The extension test ignores case. "run.BDF.CSV" lowercases to "run.bdf.csv", skips the CSV
    // branch and is written as BDF, like any name that ends neither in .txt nor in plain .csv.
    const QString lower = target.toLower();
    QString reason;
    bool written = false;
    if (lower.endsWith(QLatin1String(".txt"))) {
        written = LogWriter::write(m_read.log, target, &reason);
    } else if (lower.endsWith(QLatin1String(".csv")) &&
               !lower.endsWith(QLatin1String(".bdf.csv"))) {
        written = CsvExport::write(m_read.log, target, &reason);
    } else {
        // Only the BDF branch runs the analysis, using the default phase rules because convert
        // takes no thresholds.
        const BatteryAnalysis::Result analysis =
            BatteryAnalysis::analyse(LogColumns::of(m_read.log));
        written = BdfWriter::write(m_read.log, analysis, target, &reason);
        if (written) {
            // The side file records the program, the source format and, for each input file, its
            // bare name and SHA-256.
            QJsonArray sources;
            for (const QString &file : m_read.files)
                sources.append(QJsonObject{{QStringLiteral("file"), QFileInfo(file).fileName()},
                                           {QStringLiteral("sha256"), BdfWriter::sha256(file)}});
            const QJsonObject extra{
                {QStringLiteral("program"),
                 QJsonObject{{QStringLiteral("name"), QStringLiteral("pelgrin-data")},
                             {QStringLiteral("version"), QLatin1String(PELGRIN_VERSION)}}},
                {QStringLiteral("sourceFormat"), FileFormat::name(m_read.format)},
                {QStringLiteral("sources"), sources}};
            written = BdfWriter::writeSideFile(target, m_read.log, extra, &reason);
            // The date warning goes to standard error only after both BDF files are written, and
            // the exit status stays 0.
            if (written && m_read.log.startDateFromFile())
                fail(tr("記録ファイルには時刻しかないため、日付はファイルの更新日時から求めました"
                        " (%1)。違うときは --date で指定してください。")
                         .arg(QDate(m_read.log.startDate()->year, m_read.log.startDate()->month,
                                    m_read.log.startDate()->day)
                                  .toString(Qt::ISODate)));
        }
    }
    if (!written) {
        fail(tr("「%1」に書き出せません。%2").arg(target, reason));
        return FileExitCode;
    }
    return 0;
}

int DataCommands::cycles()
{
    // The thresholds come from the command line and default to 5 mA and 30 s.
    PhaseRules rules;
    rules.thresholdMa = m_line.thresholdMa();
    rules.minimumSeconds = m_line.minimumSeconds();
    const BatteryAnalysis::Result analysis =
        BatteryAnalysis::analyse(LogColumns::of(m_read.log), rules);
    const std::vector<CycleReport::Row> rows = CycleReport::rows(analysis);
    // With a target, only the CSV is written and nothing goes to standard output.
    if (!m_line.target().isEmpty()) {
        QString reason;
        if (!CycleReport::writeCsv(rows, m_line.target(), &reason)) {
            fail(tr("「%1」に書き出せません。%2").arg(m_line.target(), reason));
            return FileExitCode;
        }
        return 0;
    }
    if (rows.empty()) {
        print(tr("サイクルはありません。") + QLatin1Char('\n'));
        return 0;
    }
    std::vector<QStringList> table{CycleReport::headers()};
    for (const CycleReport::Row &row : rows)
        table.push_back(row.isCycle ? row.cells
                                    : QStringList{QStringLiteral("  ") + row.cells.value(0)} +
                                          row.cells.mid(1));
    print(ToolOutput::aligned(table));
    return 0;
}

void DataCommands::setPdfWriter(ReportCommand::PdfWriter writer, const QString &missingReason)
{
    m_pdf = std::move(writer);
    m_pdfMissing = missingReason;
}

int DataCommands::report()
{
    ReportCommand command(m_line, m_read);
    // The writer may be empty; the command receives the missing reason to use when a PDF is asked
    // for.
    command.setPdfWriter(m_pdf, m_pdfMissing);
    QString reason;
    if (!command.run(&reason)) {
        fail(tr("「%1」に書き出せません。%2").arg(m_line.target(), reason));
        return FileExitCode;
    }
    return 0;
}

int DataCommands::stats()
{
    QString problem;
    // StatsCommand receives the two times as typed. An empty result means failure, and the reason
    // is in problem.
    const auto text = StatsCommand(m_read.log, m_line.from(), m_line.to()).run(&problem);
    if (!text) {
        fail(problem);
        return FileExitCode;
    }
    print(*text);
    return 0;
}
