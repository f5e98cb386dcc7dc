/*
 * Checks the report built from the fixture recording against the viewer's own cycle figures, then
 * checks the HTML and PDF writers and the pelgrin-data command line through external tools. make()
 * runs the chain each test uses: write the fixture logs, read them back, pin the start date,
 * analyse, and build the content with fixed identity fields and a fixed creation time. The HTML
 * and PDF tests read their output back with python3 and poppler's tools, and skip when those are
 * missing. commandLine runs the built program found under PELGRIN_TEST_BIN.
 */
#include "BatteryAnalysis.h"
#include "BdfWriter.h"
#include "CellSummary.h"
#include "ComparisonTable.h"
#include "CycleReport.h"
#include "HtmlReportWriter.h"
#include "LogColumns.h"
#include "PdfReportWriter.h"
#include "RecordingReader.h"
#include "ReportBuilder.h"
#include "ReportFixture.h"
#include "ReportSections.h"
#include "SpanReport.h"
#include "SpanStatistics.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

namespace {

// A fixed creation time, so the identity row reads 2026-12-13 21:05 on every run.
const QDateTime kMadeAt(QDate(2026, 12, 13), QTime(21, 5));

// Holds each stage of make(), so tests can compare the report with the read files and the analysis
// it came from.
struct Made
{
    RecordingReader::Result read;
    BatteryAnalysis::Result analysis;
    ReportContent content;
};

Made make(const QString &folder, const ReportOptions &extra = {})
{
    Made made;
    made.read = RecordingReader::read(ReportFixture::writeLogs(folder));
    // The start date is pinned and the file's own date turned off, so the period row does not
    // depend on the files. The fixture clock starts at 9:00, which gives the 2026-12-01 9:00:00
    // the identity test expects.
    made.read.log.setStartDate(RecordedLog::CivilDate{2026, 12, 1});
    made.read.log.setStartDateFromFile(false);
    made.analysis = BatteryAnalysis::analyse(LogColumns::of(made.read.log));
    // Fields of extra are kept, except the identity ones set next, which override it;
    // optionalSections relies on this to pass markers and a comparison.
    ReportOptions options = extra;
    options.cell = QStringLiteral("Cell-7 (NiMH 600 mAh)");
    options.operatorName = QStringLiteral("Sato");
    options.program = QStringLiteral("pelgrin");
    options.version = QStringLiteral("1.0");
    options.madeAt = kMadeAt;
    made.content = ReportBuilder::build(
        {made.read.log, made.analysis, made.read.files, made.read.format}, options);
    return made;
}

// Every figure of the cycle table's cycle rows that the report shows, as the viewer has them.
QStringList cycleNumbers(const BatteryAnalysis::Result &analysis)
{
    // Only cycle rows and six figure columns are collected, and empty cells are skipped, since an
    // empty string would match any text.
    QStringList numbers;
    for (const CycleReport::Row &row : CycleReport::rows(analysis))
        if (row.isCycle)
            for (int c :
                 {CycleReport::ChargedMah, CycleReport::DischargedMah, CycleReport::DischargedMwh,
                  CycleReport::Coulombic, CycleReport::EnergyEfficiency, CycleReport::MeanVoltage})
                if (!row.cells.value(c).isEmpty())
                    numbers.append(row.cells.value(c));
    return numbers;
}

bool havePoppler()
{
    // All four poppler tools must be on the path, because the PDF checks call each of them.
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// The text of an HTML file as Python's html.parser reads it, with the count of SVG elements
// and of unclosed elements on the first line.
QString htmlText(const QString &path)
{
    // Start tags other than meta, br and img are pushed and must be closed in order. A mismatched
    // end tag exits with a message, so run() returns empty and the caller's startsWith check
    // fails. Self-closing tags are ignored, and stdout is switched to UTF-8 so Japanese text
    // prints whatever the locale.
    const QString script =
        QStringLiteral("import sys, html.parser\n"
                       "class P(html.parser.HTMLParser):\n"
                       "    def __init__(self):\n"
                       "        super().__init__(); self.text=[]; self.svg=0; self.open=[]\n"
                       "    def handle_starttag(self, tag, attrs):\n"
                       "        self.svg += tag == 'svg'\n"
                       "        if tag not in ('meta','br','img'): self.open.append(tag)\n"
                       "    def handle_startendtag(self, tag, attrs): pass\n"
                       "    def handle_endtag(self, tag):\n"
                       "        if self.open and self.open[-1] == tag: self.open.pop()\n"
                       "        else: raise SystemExit('unbalanced </%s>' % tag)\n"
                       "    def handle_data(self, data): self.text.append(data)\n"
                       "p = P(); p.feed(open(sys.argv[1], encoding='utf-8').read()); p.close()\n"
                       "sys.stdout.reconfigure(encoding='utf-8')\n"
                       "print(p.svg, len(p.open)); print(' '.join(p.text))\n");
    return ReportFixture::run(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
}

} // namespace

class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void contentHoldsTheViewersFigures();
    void contentSaysWhatWasDone();
    void optionalSections();
    void htmlIsSelfContained();
    void pdfHoldsTheNumbers();
    void commandLine_data();
    void commandLine();
};

void TestReport::contentHoldsTheViewersFigures()
{
    QTemporaryDir dir;
    const Made made = make(dir.path());
    const ReportContent &c = made.content;
    // The cycle rows are the viewer's own cells, the first cycle marked partial.
    std::vector<CycleReport::Row> viewer;
    for (const CycleReport::Row &row : CycleReport::rows(made.analysis))
        if (row.isCycle)
            viewer.push_back(row);
    QCOMPARE(c.cycles.rows.size(), viewer.size());
    // The fixture has a partial first cycle and three whole ones, so there are at least four rows.
    QVERIFY(viewer.size() >= 4);
    // Report columns 0, 5, 7 and the last carry the viewer's name, discharged mAh, coulombic
    // efficiency and partial mark.
    for (std::size_t i = 0; i < viewer.size(); ++i) {
        QCOMPARE(c.cycles.rows[i].value(0), viewer[i].cells.value(CycleReport::Name));
        QCOMPARE(c.cycles.rows[i].value(5), viewer[i].cells.value(CycleReport::DischargedMah));
        QCOMPARE(c.cycles.rows[i].value(7), viewer[i].cells.value(CycleReport::Coulombic));
        QCOMPARE(c.cycles.rows[i].last(), viewer[i].cells.value(CycleReport::Partial));
    }
    // The recording starts mid-discharge, so the first cycle must carry a partial mark.
    QVERIFY(!c.cycles.rows.front().last().isEmpty());
    QVERIFY(c.cycles.rows.back().last().isEmpty() ||
            viewer.back().cells.value(CycleReport::Partial) == c.cycles.rows.back().last());
    QCOMPARE(c.cycles.headers.size(), c.cycles.rows.front().size());
    // Identity: the file, its SHA-256, the user's fields, the program, the date made.
    QStringList pairs;
    // Each identity row becomes key=value, so one contains() checks both label and value.
    for (const QStringList &row : c.identity.rows)
        pairs.append(row.join(QLatin1Char('=')));
    const QString sha = BdfWriter::sha256(made.read.files.first());
    // A SHA-256 digest in hex is 64 characters.
    QCOMPARE(sha.size(), 64);
    QVERIFY2(pairs.contains(QStringLiteral("SHA-256=") + sha), qPrintable(pairs.join('\n')));
    QVERIFY(pairs.contains(QStringLiteral("ファイル=cell7.txt")));
    QVERIFY(pairs.contains(QStringLiteral("ファイル=cell7_2.txt")));
    QVERIFY(pairs.contains(QStringLiteral("SHA-256=") + BdfWriter::sha256(made.read.files.last())));
    QVERIFY(pairs.contains(QStringLiteral("セル=Cell-7 (NiMH 600 mAh)")));
    QVERIFY(pairs.contains(QStringLiteral("試験者=Sato")));
    QVERIFY(pairs.contains(QStringLiteral("作成したプログラム=pelgrin 1.0")));
    QVERIFY(pairs.contains(QStringLiteral("作成日時=2026-12-13 21:05")));
    QVERIFY(pairs.contains(QStringLiteral("サンプル数=%1").arg(made.read.log.size())));
    // Only the start of the period is fixed; the end time is left unchecked.
    QVERIFY(pairs.join('\n').contains(QStringLiteral("期間=2026-12-01 9:00:00 ～ 2026-12-01 ")));
}

void TestReport::contentSaysWhatWasDone()
{
    QTemporaryDir dir;
    const Made made = make(dir.path());
    const ReportContent &c = made.content;
    // recording() steps t by 10 s, so a single 10 s interval is expected.
    QCOMPARE(ReportBuilder::samplingIntervals(made.read.log),
             QStringList{QStringLiteral("10 秒 (100.0 %)")});
    // The phases in order, one row per cycle, the first a discharge cut by the start, the
    // stop among the phases of its cycle.
    QCOMPARE(c.phases.rows.size(), made.analysis.cycles.size());
    QCOMPARE(c.phases.rows.front().value(0), QStringLiteral("1"));
    // The opening discharge has 180 samples 10 s apart, spanning 1790 s, which reads 0:29:50.
    QVERIFY2(c.phases.rows.front().value(2).startsWith(
                 QStringLiteral("放電 0:29:50 (-400.0 mA) → 休止")),
             qPrintable(c.phases.rows.front().value(2)));
    QString all;
    for (const QStringList &row : c.phases.rows)
        all += row.value(2);
    // The stop reads 0:20:10, the 1200 s jump plus the usual 10 s step, and it must appear in
    // exactly one cycle's phases.
    QCOMPARE(all.count(QStringLiteral("記録の中断 0:20:10")), 1);
    // The stop of twenty minutes, as a gap and as a phase of its own.
    QVERIFY2(c.gaps.rows.size() == 1, qPrintable(QStringLiteral("breaks %1, gaps %2, files %3")
                                                     .arg(made.read.log.breaks().size())
                                                     .arg(c.gaps.rows.size())
                                                     .arg(made.read.files.size())));
    // The gap's duration column must start with 0:2, that is, twenty-odd minutes.
    QVERIFY2(c.gaps.rows.front().value(2).startsWith(QStringLiteral("0:2")),
             qPrintable(c.gaps.rows.front().join(' ')));
    // The alarm of the events file, its quoted comma kept.
    QCOMPARE(c.alarms.rows.size(), std::size_t(1));
    // Four fields show the CSV quoting was honoured; splitting on every comma would give five.
    QCOMPARE(c.alarms.rows.front(),
             (QStringList{QStringLiteral("10:20:30"), QStringLiteral("voltage<1.15, twice"),
                          QStringLiteral("1.149 V"), QStringLiteral("notice")}));
    // Three charts, each with points.
    QCOMPARE(c.charts.size(), std::size_t(3));
    for (const ReportChart &chart : c.charts)
        QVERIFY2(!chart.empty(), qPrintable(chart.title));
    // Voltage against charge of the first and last whole cycle: a charge and a discharge each,
    // the discharge reaching the cycle's own discharge figure.
    QCOMPARE(c.charts[2].series.size(), std::size_t(4));
    // series[1] is read as the first whole cycle's discharge, and the x of its final point is
    // taken as the charge it removed.
    const double last = c.charts[2].series[1].parts.back().back().first;
    const Cycle *firstWhole = nullptr;
    for (const Cycle &cycle : made.analysis.cycles)
        if (cycle.complete && !cycle.partial() && firstWhole == nullptr)
            firstWhole = &cycle;
    QVERIFY(firstWhole != nullptr);
    // In the fixture the first whole discharge runs 3000 s at 450 mA: 300 samples of 1.25 mAh,
    // about 375 mAh. The chart's end must lie within 0.5 mAh of the analysed figure.
    QVERIFY2(std::fabs(last - firstWhole->dischargeMah) < 0.5,
             qPrintable(QStringLiteral("%1 %2").arg(last).arg(firstWhole->dischargeMah)));
}

void TestReport::optionalSections()
{
    QTemporaryDir dir;
    const Made plain = make(dir.path());
    // The markers' readout and the comparison, from the figures their own code computes.
    const SampleColumns columns = LogColumns::of(plain.read.log);
    // The marker span runs from one hour to ninety minutes after the first sample.
    const double from = plain.read.log.times().front() + 3600.0;
    const SpanStatistics span = SpanStatistics::between(columns, from, from + 1800.0);
    ReportOptions options;
    options.markers = ReportSections::markers(span, plain.read.log);
    // Both summaries come from one analysis under two names, giving two rows.
    options.comparison = ReportSections::comparison(
        {CellSummary::of("cell7", plain.analysis), CellSummary::of("cell8", plain.analysis)});
    // A second make() rewrites the same log files in dir; only the options differ.
    const ReportContent content = make(dir.path(), options).content;
    QVERIFY(content.markers && content.comparison);
    QCOMPARE(content.comparison->rows.size(), std::size_t(2));
    QCOMPARE(content.comparison->rows.front(),
             ComparisonTable::cells(CellSummary::of("cell7", plain.analysis)));
    const QString html = HtmlReportWriter::html(content);
    QVERIFY(html.contains(QStringLiteral("<h3>マーカー間の値</h3>")));
    QVERIFY(html.contains(QStringLiteral("<h3>セルの比較</h3>")));
    // The viewer's readout, word for word.
    for (const QStringList &row : SpanReport::quantityRows(span, true))
        QVERIFY2(html.contains(QStringLiteral("<td>%1</td>").arg(row.value(4).toHtmlEscaped())),
                 qPrintable(row.join(' ')));
    for (const auto &[label, value] : SpanReport::summary(span))
        QVERIFY2(html.contains(value.toHtmlEscaped()), qPrintable(value));
    // The cell's name heads its row of the comparison (a name cell kept on one line).
    QVERIFY(html.contains(QStringLiteral("\">cell8</td>")));
    // The same content without markers or comparison must leave both sections out.
    const QString without = HtmlReportWriter::html(plain.content);
    QVERIFY(!without.contains(QStringLiteral("マーカー間の値")));
    QVERIFY(!without.contains(QStringLiteral("セルの比較")));
}

void TestReport::htmlIsSelfContained()
{
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        QSKIP("python3 is not installed");
    QTemporaryDir dir;
    const Made made = make(dir.path());
    const QString path = dir.filePath(QStringLiteral("report.html"));
    QString reason;
    QVERIFY2(HtmlReportWriter::write(made.content, path, &reason), qPrintable(reason));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // Nothing fetched from elsewhere.
    QVERIFY(!html.contains(QStringLiteral("src=")));
    QVERIFY(!html.contains(QStringLiteral("href=")));
    const QString parsed = htmlText(path);
    // Line one must read 3 0: one svg per chart and no element left open.
    QVERIFY2(parsed.startsWith(QStringLiteral("3 0\n")), qPrintable(parsed.left(200)));
    // simplified() turns newlines and runs of spaces into single spaces before searching.
    const QString text = parsed.simplified();
    for (const QString &number : cycleNumbers(made.analysis))
        QVERIFY2(text.contains(number), qPrintable(number));
    QVERIFY(text.contains(BdfWriter::sha256(made.read.files.first())));
    QVERIFY(text.contains(QStringLiteral("voltage<1.15, twice")));
}

void TestReport::pdfHoldsTheNumbers()
{
    if (!havePoppler())
        QSKIP("poppler-utils is not installed (scripts/install-deps installs it)");
    QTemporaryDir dir;
    const Made made = make(dir.path());
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QString reason;
    QVERIFY2(PdfReportWriter::write(made.content, path, &reason), qPrintable(reason));
    QString error;
    const QString text = ReportFixture::pdfText(path, &error);
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    for (const QString &number : cycleNumbers(made.analysis))
        QVERIFY2(text.contains(number), qPrintable(number));
    QVERIFY(text.contains(BdfWriter::sha256(made.read.files.first())));
    QVERIFY(text.contains(QStringLiteral("Cell-7 (NiMH 600 mAh)")));
    QVERIFY(text.contains(QStringLiteral("電池試験報告書")));
    // Every font embedded: pdffonts lists name, type, encoding, emb, sub, uni, object, id.
    const QStringList fonts =
        ReportFixture::run(QStringLiteral("pdffonts"), {path}).split('\n', Qt::SkipEmptyParts);
    QVERIFY2(fonts.size() > 2, qPrintable(fonts.join('\n')));
    // Two header lines come before the fonts. Names and types can hold spaces, so the emb column
    // is counted from the end: fifth from last, before sub, uni, object and id.
    for (const QString &line : fonts.mid(2)) {
        const QStringList columns = line.split(' ', Qt::SkipEmptyParts);
        QVERIFY2(columns.size() >= 7 && columns.at(columns.size() - 5) == QStringLiteral("yes"),
                 qPrintable(line));
    }
    const QString info = ReportFixture::run(QStringLiteral("pdfinfo"), {path});
    // A4 is about 595 x 842 points; the pattern also accepts 841 and any decimals.
    QVERIFY2(info.contains(QRegularExpression(
                 QStringLiteral("Page size:\\s+595[.\\d]* x 84[12][.\\d]* pts \\(A4\\)"))),
             qPrintable(info));
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    QVERIFY(pages.hasMatch());
    QVERIFY(pages.captured(1).toInt() >= 2);
    // Every page renders.
    QVERIFY(QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                               path, dir.filePath(QStringLiteral("page"))}) == 0);
    const QStringList images =
        QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files);
    // One image per page shows that every page rendered.
    QCOMPARE(images.size(), pages.captured(1).toInt());
}

void TestReport::commandLine_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");
    // An empty expected message matches any stderr, so the success rows check only the exit code
    // there.
    QTest::newRow("pdf") << QStringLiteral("out.pdf") << QStringList{} << 0 << QString();
    QTest::newRow("html") << QStringLiteral("out.html") << QStringList{} << 0 << QString();
    // Exit 2 marks a usage error, such as an unknown extension or report-only options given to
    // info; exit 1 marks a file that cannot be written.
    QTest::newRow("unknown kind") << QStringLiteral("out.doc") << QStringList{} << 2
                                  << QStringLiteral(".pdf または .html");
    QTest::newRow("no folder") << QStringLiteral("missing/out.pdf") << QStringList{} << 1
                               << QStringLiteral("に書き出せません");
    // An empty target selects the info command, so --cell must be refused.
    QTest::newRow("fields only for report")
        << QString() << QStringList{QStringLiteral("--cell"), QStringLiteral("x")} << 2
        << QStringLiteral("report だけ");
}

void TestReport::commandLine()
{
    QFETCH(QString, target);
    QFETCH(QStringList, extra);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    if (target.endsWith(QLatin1String(".pdf")) && !havePoppler())
        QSKIP("poppler-utils is not installed (scripts/install-deps installs it)");
    QTemporaryDir dir;
    const QStringList logs = ReportFixture::writeLogs(dir.path());
    QCOMPARE(logs.size(), 2);
    const QString log = logs.first();
    // info takes no -o, cell or note; those are added only for report.
    QStringList arguments{target.isEmpty() ? QStringLiteral("info") : QStringLiteral("report")};
    arguments += logs;
    if (!target.isEmpty())
        arguments << QStringLiteral("-o") << dir.filePath(target);
    arguments << QStringLiteral("--date") << QStringLiteral("2026-12-01");
    if (!target.isEmpty())
        arguments << QStringLiteral("--cell") << QStringLiteral("セル A-1")
                  << QStringLiteral("--note") << QStringLiteral("25 ℃ の恒温槽");
    arguments += extra;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The Japanese locale makes the program's messages match the Japanese texts in the data rows.
    env.insert(QStringLiteral("LANG"), QStringLiteral("ja_JP.UTF-8"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(qEnvironmentVariable("PELGRIN_TEST_BIN") + QStringLiteral("/pelgrin-data"),
                  arguments);
    QVERIFY(process.waitForFinished(60000));
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), exitCode);
    QVERIFY2(errors.contains(says), qPrintable(errors));
    // Failing rows stop after the exit code and message.
    if (exitCode != 0)
        return;
    const QString out = dir.filePath(target);
    QString text;
    if (target.endsWith(QLatin1String(".pdf"))) {
        QString error;
        text = ReportFixture::pdfText(out, &error);
    } else {
        text = htmlText(out);
    }
    QVERIFY2(text.contains(QStringLiteral("セル A-1")), qPrintable(text.left(400)));
    QVERIFY(text.contains(QStringLiteral("25 ℃ の恒温槽")));
    QVERIFY(text.contains(QStringLiteral("pelgrin-data")));
    QVERIFY(text.contains(BdfWriter::sha256(log)));
    QVERIFY(text.contains(BdfWriter::sha256(logs.last())));
    // The cycle figures come from a fresh read of the same logs, without the pinned start date
    // that make() sets.
    RecordedLog recording = RecordingReader::read(logs).log;
    for (const QString &number : cycleNumbers(BatteryAnalysis::analyse(LogColumns::of(recording))))
        QVERIFY2(text.contains(number), qPrintable(number));
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
