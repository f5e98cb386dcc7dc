/*
 * Builds a synthetic battery recording and writes it as two log files and an events file for the
 * report tests, and runs external tools for their output. writeLogs() takes recording() and splits
 * it at its one break, so the stop falls between the two files. run() and pdfText() turn any tool
 * failure into an empty string.
 */
#include "ReportFixture.h"

#include "LogWriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cmath>

namespace ReportFixture {

RecordedLog recording()
{
    RecordedLog log;
    log.setStartDate(RecordedLog::CivilDate{2026, 12, 1});
    double t = 9 * 3600.0;
    double mah = 100.0;
    double soc = 0.6;
    bool first = true;
    bool broke = false;
    const auto run = [&](double ma, double seconds) {
        for (double s = 0; s < seconds; s += 10.0) {
            // The stop comes only once, at the first rest sample past 4.8 h. That is offset 17290
            // s, in the rest after the second full discharge, so the sample lands 1210 s after the
            // one before it.
            const bool gap = !broke && ma == 0.0 && t > 9 * 3600.0 + 4.8 * 3600.0;
            if (gap) {
                t += 1200.0;
                broke = true;
            }
            mah += ma * 10.0 / 3600.0;
            // Charge state moves by the step's mAh over 600 mAh and is held within 0..1.
            soc = std::clamp(soc + ma * 10.0 / 3600.0 / 600.0, 0.0, 1.0);
            const double volts = 1.1 + 0.3 * soc + ma * 0.0002;
            const auto second = static_cast<long long>(std::llround(t)) % 86400;
            const std::string stamp = QStringLiteral("%1:%2:%3")
                                          .arg(second / 3600, 2, 10, QLatin1Char('0'))
                                          .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                                          .arg(second % 60, 2, 10, QLatin1Char('0'))
                                          .toStdString();
            log.append(t, stamp, {volts, ma, 25.0 + soc, mah}, gap && !first);
            first = false;
            t += 10.0;
        }
    };
    run(-400.0, 1800.0); // the end of a discharge: cut at the start
    run(0.0, 600.0);
    for (int cycle = 0; cycle < 3; ++cycle) {
        run(500.0, 3600.0);
        run(0.0, 600.0);
        run(-450.0, 3000.0 - 200.0 * cycle);
        run(0.0, 600.0);
    }
    return log;
}

QStringList writeLogs(const QString &folder)
{
    const RecordedLog whole = recording();
    // Any break count other than one gives an empty list.
    if (whole.breaks().size() != 1)
        return {};
    RecordedLog parts[2];
    using Q = RecordedLog::Quantity;
    // The break sample itself opens the second file.
    for (std::size_t i = 0; i < whole.size(); ++i)
        parts[i < whole.breaks().front() ? 0 : 1].append(
            whole.times()[i], whole.stamp(i),
            {whole.values(Q::Voltage)[i], whole.values(Q::Current)[i],
             whole.values(Q::Temperature)[i], whole.values(Q::Charge)[i]});
    const QStringList paths{QDir(folder).filePath(QStringLiteral("cell7.txt")),
                            QDir(folder).filePath(QStringLiteral("cell7_2.txt"))};
    QString reason;
    for (int p = 0; p < 2; ++p)
        if (!LogWriter::write(parts[p], paths[p], &reason))
            return {};
    QFile events(QDir(folder).filePath(QStringLiteral("cell7.events.csv")));
    if (!events.open(QIODevice::WriteOnly))
        return {};
    // Writes a byte-order mark and a header row, then one CRLF-ended alarm whose quoted second
    // field holds a comma. The write is unchecked, and this file's path is not returned.
    events.write("\xef\xbb\xbf"
                 "\xe6\x99\x82\xe5\x88\xbb,\xe6\x9d\xa1\xe4\xbb\xb6,\xe5\x80\xa4,"
                 "\xe5\x8b\x95\xe4\xbd\x9c\r\n"
                 "10:20:30,\"voltage<1.15, twice\",1.149 V,notice\r\n");
    return paths;
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A 60 s timeout, a crash or a nonzero exit each give an empty string.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString &pdf, QString *error)
{
    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (text.isEmpty())
        *error = QStringLiteral("pdftotext gave nothing for %1").arg(pdf);
    return text;
}

} // namespace ReportFixture
