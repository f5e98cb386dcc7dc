// A report of a recording of 2.6 million samples (a month at one sample a second, about 140
// cycles of a 600 mAh cell), from the recording in memory to the PDF and the HTML file: the
// cycle analysis, the report's content, then each writer. Prints seconds; never passes or
// fails on timing.
//
//   QT_QPA_PLATFORM=offscreen build/dev/bin/bench_report [samples]
#include "BatteryAnalysis.h"
#include "HtmlReportWriter.h"
#include "LogColumns.h"
#include "PdfReportWriter.h"
#include "ReportBuilder.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace {

RecordedLog recording(std::size_t samples)
{
    RecordedLog log;
    log.reserve(samples);
    log.setStartDate(RecordedLog::CivilDate{2026, 11, 1});
    double mah = 0.0, soc = 0.5;
    // Two hours of charge at 300 mA, half an hour's rest, two hours of discharge, half an hour's
    // rest: five hours a cycle.
    for (std::size_t i = 0; i < samples; ++i) {
        const double t = 8 * 3600.0 + double(i);
        const std::size_t inCycle = i % 18000;
        const double ma = inCycle < 7200    ? 300.0
                          : inCycle < 9000  ? 0.0
                          : inCycle < 16200 ? -290.0
                                            : 0.0;
        mah += ma / 3600.0;
        soc = std::clamp(soc + ma / 3600.0 / 600.0, 0.0, 1.0);
        const auto s = static_cast<long long>(t) % 86400;
        char stamp[16];
        std::snprintf(stamp, sizeof stamp, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
        log.append(t, stamp, {1.1 + 0.3 * soc + ma * 0.0002, ma, 25.0, std::round(mah * 4) / 4});
    }
    return log;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const std::size_t samples = argc > 1 ? std::size_t(std::atoll(argv[1])) : 2'600'000;
    const RecordedLog log = recording(samples);
    QTemporaryDir dir;
    QElapsedTimer timer;
    timer.start();
    const BatteryAnalysis::Result analysis = BatteryAnalysis::analyse(LogColumns::of(log));
    const double analysed = timer.nsecsElapsed() / 1e9;
    timer.restart();
    ReportOptions options;
    options.cell = QStringLiteral("bench");
    options.program = QStringLiteral("bench_report");
    options.madeAt = QDateTime::currentDateTime();
    const ReportContent content =
        ReportBuilder::build({log, analysis, {}, FileFormat::Kind::PelgrinLog}, options);
    const double built = timer.nsecsElapsed() / 1e9;
    timer.restart();
    QString reason;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    if (!PdfReportWriter::write(content, pdf, &reason)) {
        std::fprintf(stderr, "PDF: %s\n", qPrintable(reason));
        return 1;
    }
    const double pdfSeconds = timer.nsecsElapsed() / 1e9;
    timer.restart();
    const QString html = dir.filePath(QStringLiteral("report.html"));
    if (!HtmlReportWriter::write(content, html, &reason)) {
        std::fprintf(stderr, "HTML: %s\n", qPrintable(reason));
        return 1;
    }
    const double htmlSeconds = timer.nsecsElapsed() / 1e9;
    std::printf("samples %zu, cycles %zu, phases %zu\n", log.size(), analysis.cycles.size(),
                analysis.phases.size());
    std::printf("analysis %.2f s, content %.2f s, PDF %.2f s (%lld kB), HTML %.2f s (%lld kB)\n",
                analysed, built, pdfSeconds, QFileInfo(pdf).size() / 1024, htmlSeconds,
                QFileInfo(html).size() / 1024);
    std::printf("report from the recording in memory: PDF %.2f s (goal under 3 s), HTML %.2f s\n",
                analysed + built + pdfSeconds, analysed + built + htmlSeconds);
    return 0;
}
