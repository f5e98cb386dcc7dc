/*
 * Turns the pelgrin-data arguments into one DataCommandLine that says whether to run a command,
 * show help or the version, or refuse with a message. parse checks the command word, then the
 * files, then each option group against the commands it belongs to, and stops at the first
 * problem. refuse sets Action::Refuse and fills m_output, and each later check returns as soon as
 * a refusal is made. Help and version are honoured before any command check. Values not needed by
 * the chosen command keep their defaults.
 */
#include "DataCommandLine.h"

#include "CycleList.h"
#include "MarkerTime.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>

#ifndef PELGRIN_VERSION
// Used when the build defines no version.
#define PELGRIN_VERSION "0"
#endif

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DataCommandLine", text);
}

QString usageText(const QCommandLineParser &parser, const QString &program)
{
    const QString helpText = parser.helpText();
    // The first line of Qt's help text is dropped; the cut keeps its newline, so the option list
    // follows the usage lines.
    return QStringLiteral("Usage: %1 info FILE...\n"
                          "       %1 convert FILE... -o OUT\n"
                          "       %1 cycles FILE... [--csv OUT] [--threshold MA] "
                          "[--min-duration S]\n"
                          "       %1 curves FILE... --phase charge|discharge [--cycles LIST] "
                          "[--kind vq|dqdv|dvdq] [--bin MV] [--fwhm MV] [--csv OUT] "
                          "[--peaks OUT]\n"
                          "       %1 compare FILE... [--csv OUT] [--match N "
                          "[--capacity-tolerance PCT] [--resistance-tolerance PCT]]\n"
                          "       %1 report FILE... -o OUT.pdf|OUT.html [--title TEXT] "
                          "[--cell NAME] [--operator NAME] [--note TEXT]\n"
                          "       %1 stats FILE... --from TIME --to TIME")
               .arg(program) +
           helpText.mid(helpText.indexOf(QLatin1Char('\n'))) + QLatin1Char('\n') +
           QCoreApplication::translate(
               "DataCommandLine",
               "コマンド:\n"
               "  info     形式、サンプル数、期間、区間、使った列と割り当てを表示します。\n"
               "  convert  Battery Data Format (.bdf.csv、.bdf、.bdf.gz)、サンプルの CSV (.csv)、"
               "Pelgrin の記録ファイル (.txt) に変換します。\n"
               "  cycles   サイクルの表を表示するか、--csv で CSV ファイルに書き出します。\n") +
           QCoreApplication::translate(
               "DataCommandLine",
               "  curves   選んだサイクルの充電または放電の曲線 (V-Q、dQ/dV、dV/dQ) を --csv で、"
               "dQ/dV のピークの表を --peaks で書き出します。どちらもなければピークの表を表示"
               "します。\n") +
           QCoreApplication::translate(
               "DataCommandLine",
               "  compare  ファイルごとに一つのセルとして比べる表を表示するか、--csv "
               "で書き出します。"
               "連続した記録ファイルは最初のファイルで指定します。--match N で直列 N 本の組に"
               "分けます。\n") +
           QCoreApplication::translate(
               "DataCommandLine",
               "  report   試験の報告書を PDF (.pdf) か HTML (.html) で書き出します。\n") +
           QCoreApplication::translate(
               "DataCommandLine",
               "  stats    二つの時刻の間の統計 (ビューアのマーカーと同じ数値) を表示します。"
               "時刻は記録の表示どおり (9:05:07、1日後 0:00:05 または 1+0:00:05) か、"
               "最初のサンプルからの秒数です。\n") +
           QCoreApplication::translate(
               "DataCommandLine",
               "終了コード: 0 完了、1 ファイルを読めないか書けない、2 使い方の誤り。") +
           QLatin1Char('\n');
}

} // namespace

const QStringList &DataCommandLine::commandNames()
{
    // The order must match the Command enum: parse turns an index in this list into a Command.
    static const QStringList names{QStringLiteral("info"),    QStringLiteral("convert"),
                                   QStringLiteral("cycles"),  QStringLiteral("curves"),
                                   QStringLiteral("compare"), QStringLiteral("report"),
                                   QStringLiteral("stats")};
    return names;
}

void DataCommandLine::refuse(const QString &problem)
{
    m_action = Action::Refuse;
    // The message starts with the program's file name, then the problem, then a line pointing to
    // --help.
    m_output = QStringLiteral("%1: %2\n").arg(m_program, problem) +
               tr("使い方は %1 --help で表示します。").arg(m_program) + QLatin1Char('\n');
}

bool DataCommandLine::parseMatching(const QCommandLineParser &parser,
                                    const QCommandLineOption &match,
                                    const QCommandLineOption &capacity,
                                    const QCommandLineOption &resistance)
{
    // isSet is true only for options given on the command line, so the defaulted tolerances never
    // trigger these refusals.
    if (m_command != Command::Compare) {
        if (parser.isSet(match) || parser.isSet(capacity) || parser.isSet(resistance)) {
            refuse(tr("--match、--capacity-tolerance、--resistance-tolerance は compare だけの"
                      "オプションです。"));
            return false;
        }
        return true;
    }
    // Outside compare the three options are refused. Inside compare, the tolerances are accepted
    // only together with --match.
    if (!parser.isSet(match)) {
        if (parser.isSet(capacity) || parser.isSet(resistance)) {
            refuse(tr("--capacity-tolerance と --resistance-tolerance は --match と一緒に"
                      "指定してください。"));
            return false;
        }
        return true;
    }
    bool ok = false;
    m_matchSeries = parser.value(match).toInt(&ok);
    // Values outside 1 to 1000, or text that is not an integer, are refused.
    if (!ok || m_matchSeries < 1 || m_matchSeries > 1000) {
        refuse(
            tr("--match「%1」は 1 から 1000 までの本数ではありません。").arg(parser.value(match)));
        return false;
    }
    // The percentage check reads the default values 2 and 10 when only --match is given; they stay
    // percentages here and CompareCommand divides them by 100.
    const auto percent = [&](const QCommandLineOption &option, double *value) {
        bool valid = false;
        *value = parser.value(option).toDouble(&valid);
        if (valid && *value >= 0.0 && *value <= 1000.0)
            return true;
        refuse(tr("--%1「%2」は 0 から 1000 までの百分率ではありません。")
                   .arg(option.names().constFirst(), parser.value(option)));
        return false;
    };
    // The && stops at the first refusal, so an invalid capacity tolerance is reported and the
    // resistance one is not checked.
    return percent(capacity, &m_capacityTolerance) && percent(resistance, &m_resistanceTolerance);
}

DataCommandLine DataCommandLine::parse(const QStringList &arguments)
{
    DataCommandLine line;
    // The program name is the file name of the first argument, or pelgrin-data when there are no
    // arguments.
    line.m_program = QFileInfo(arguments.value(0, QStringLiteral("pelgrin-data"))).fileName();
    QCommandLineParser parser;
    // A single-dash word is read as a long option, so "-csv OUT" is the same as "--csv OUT".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  tr("この説明を表示します。"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     tr("版を表示します。"));
    const QCommandLineOption out({QStringLiteral("o"), QStringLiteral("output")},
                                 tr("convert、report: 書き出すファイル。形式は名前の終わりで決ま"
                                    "ります。"),
                                 QStringLiteral("OUT"));
    const QCommandLineOption csv(QStringLiteral("csv"),
                                 tr("cycles、curves、compare: 表または曲線を書き出す CSV "
                                    "ファイル。"),
                                 QStringLiteral("OUT"));
    const QCommandLineOption threshold(
        QStringLiteral("threshold"),
        tr("cycles、curves、compare: 充電、放電とみなす電流のしきい値 (mA、既定 5)。"),
        QStringLiteral("MA"), QStringLiteral("5"));
    const QCommandLineOption minimum(
        QStringLiteral("min-duration"),
        tr("cycles、curves、compare: これより短い相は前後の相に含めます (秒、既定 30)。"),
        QStringLiteral("S"), QStringLiteral("30"));
    const QCommandLineOption mapping(
        QStringLiteral("mapping"),
        tr("どの測定器の形式でもない表を読む列の割り当て (ビューアで保存した JSON)。"),
        QStringLiteral("FILE"));
    const QCommandLineOption date(
        QStringLiteral("date"),
        tr("Pelgrin の記録ファイルの最初の日付 (YYYY-MM-DD)。省略時はファイルの更新日時から"
           "求めます。"),
        QStringLiteral("DATE"));
    const QCommandLineOption match(QStringLiteral("match"),
                                   tr("compare: 直列 N 本の組にセルを分けます。"),
                                   QStringLiteral("N"));
    const QCommandLineOption capacityTolerance(
        QStringLiteral("capacity-tolerance"),
        tr("compare: 組の中の容量の幅 (最大 − 最小) ÷ 最小の上限 (%、既定 2)。"),
        QStringLiteral("PCT"), QStringLiteral("2"));
    const QCommandLineOption resistanceTolerance(
        QStringLiteral("resistance-tolerance"),
        tr("compare: 組の中の内部抵抗の幅 (最大 − 最小) ÷ 最小の上限 (%、既定 10)。"),
        QStringLiteral("PCT"), QStringLiteral("10"));
    const QCommandLineOption title(QStringLiteral("title"), tr("report: 報告書の題名。"),
                                   QStringLiteral("TEXT"));
    const QCommandLineOption cell(QStringLiteral("cell"), tr("report: セルの名前。"),
                                  QStringLiteral("NAME"));
    const QCommandLineOption operatorName(QStringLiteral("operator"), tr("report: 試験者の名前。"),
                                          QStringLiteral("NAME"));
    const QCommandLineOption note(QStringLiteral("note"), tr("report: 備考。"),
                                  QStringLiteral("TEXT"));
    const QCommandLineOption fromTime(QStringLiteral("from"), tr("stats: 始点の時刻。"),
                                      QStringLiteral("TIME"));
    const QCommandLineOption toTime(QStringLiteral("to"), tr("stats: 終点の時刻。"),
                                    QStringLiteral("TIME"));
    parser.addOptions({help, version, out, csv, threshold, minimum, mapping, date, match,
                       capacityTolerance, resistanceTolerance, title, cell, operatorName, note,
                       fromTime, toTime});
    // These options get no variables; parseCurves and the refusal loop below look them up by name.
    parser.addOptions({
        {QStringLiteral("phase"), tr("curves: 充電 (charge) か放電 (discharge) か。"),
         QStringLiteral("charge|discharge")},
        {QStringLiteral("cycles"), tr("curves: サイクル番号 (例 1,3,5-8)。省略時はすべて。"),
         QStringLiteral("LIST")},
        {QStringLiteral("kind"),
         tr("curves: --csv に書く曲線。vq (電圧-容量)、dqdv (既定)、dvdq。"),
         QStringLiteral("vq|dqdv|dvdq"), QStringLiteral("dqdv")},
        {QStringLiteral("bin"), tr("curves: dQ/dV の電圧のビン幅 (mV、既定 5)。"),
         QStringLiteral("MV"), QStringLiteral("5")},
        {QStringLiteral("fwhm"), tr("curves: 平滑化のガウス関数の半値全幅 (mV、既定 15)。"),
         QStringLiteral("MV"), QStringLiteral("15")},
        {QStringLiteral("peaks"), tr("curves: ピークの表を書き出す CSV ファイル。"),
         QStringLiteral("OUT")},
    });
    parser.addPositionalArgument(
        QStringLiteral("command"),
        tr("コマンド (%1)。").arg(commandNames().join(QStringLiteral("、"))));
    parser.addPositionalArgument(QStringLiteral("FILE"), tr("読み込むファイル。"));
    // parse reports errors instead of exiting, so a parse error becomes a refusal like any other.
    if (!parser.parse(arguments)) {
        line.refuse(parser.errorText());
        return line;
    }
    // Help and version come before the command check, so they work with no command or files.
    if (parser.isSet(help)) {
        line.m_action = Action::ShowHelp;
        line.m_output = usageText(parser, line.m_program);
        return line;
    }
    if (parser.isSet(version)) {
        line.m_action = Action::ShowVersion;
        line.m_output = QStringLiteral("pelgrin-data %1\n").arg(QLatin1String(PELGRIN_VERSION));
        return line;
    }
    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        line.refuse(
            tr("コマンドがありません (%1)。").arg(commandNames().join(QStringLiteral("、"))));
        return line;
    }
    // takeFirst removes the command word, leaving only the files in positional.
    const qsizetype command = commandNames().indexOf(positional.takeFirst());
    if (command < 0) {
        // The rejected word is taken again from the parser because positional no longer holds it.
        line.refuse(tr("「%1」というコマンドはありません (%2)。")
                        .arg(parser.positionalArguments().first(),
                             commandNames().join(QStringLiteral("、"))));
        return line;
    }
    // A valid index into commandNames is a Command value by the order kept there.
    line.m_command = Command(command);
    line.m_files = positional;
    if (line.m_files.isEmpty()) {
        line.refuse(tr("読み込むファイルがありません。"));
        return line;
    }
    if (line.m_command == Command::Convert) {
        line.m_target = parser.value(out);
        if (line.m_target.isEmpty()) {
            line.refuse(tr("convert には書き出すファイル (-o OUT) が必要です。"));
            return line;
        }
        // The suffix test ignores case, so "OUT.BDF.GZ" is accepted.
        const QString lower = line.m_target.toLower();
        if (!lower.endsWith(QLatin1String(".bdf.csv")) && !lower.endsWith(QLatin1String(".bdf")) &&
            !lower.endsWith(QLatin1String(".bdf.gz")) && !lower.endsWith(QLatin1String(".csv")) &&
            !lower.endsWith(QLatin1String(".txt"))) {
            line.refuse(tr("「%1」の形式が分かりません。名前を .bdf.csv、.bdf、.bdf.gz、.csv "
                           "または .txt で終えてください。")
                            .arg(line.m_target));
            return line;
        }
    } else if (line.m_command == Command::Report) {
        line.m_target = parser.value(out);
        if (line.m_target.isEmpty()) {
            line.refuse(
                tr("report には書き出すファイル (-o OUT.pdf または -o OUT.html) が必要です。"));
            return line;
        }
        const QString lower = line.m_target.toLower();
        // .htm is accepted as well as .html.
        if (!lower.endsWith(QLatin1String(".pdf")) && !lower.endsWith(QLatin1String(".html")) &&
            !lower.endsWith(QLatin1String(".htm"))) {
            line.refuse(
                tr("「%1」の形式が分かりません。名前を .pdf または .html で終えてください。")
                    .arg(line.m_target));
            return line;
        }
        line.m_title = parser.value(title);
        line.m_cell = parser.value(cell);
        line.m_operator = parser.value(operatorName);
        line.m_note = parser.value(note);
    } else if (parser.isSet(out)) {
        line.refuse(tr("-o は convert と report だけのオプションです。"));
        return line;
    }
    if (line.m_command != Command::Report && (parser.isSet(title) || parser.isSet(cell) ||
                                              parser.isSet(operatorName) || parser.isSet(note))) {
        line.refuse(tr("--title、--cell、--operator、--note は report だけのオプションです。"));
        return line;
    }
    if (line.m_command == Command::Cycles || line.m_command == Command::Curves ||
        line.m_command == Command::Compare) {
        // For these commands m_target is the --csv path, and is empty when that option is not
        // given.
        line.m_target = parser.value(csv);
        bool ok = false;
        // The default "5" means this parse fails only on a value the user typed; accepted
        // thresholds run from 0 to 1.0e7 mA.
        line.m_thresholdMa = parser.value(threshold).toDouble(&ok);
        if (!ok || line.m_thresholdMa < 0.0 || line.m_thresholdMa > 1.0e7) {
            line.refuse(tr("--threshold「%1」は 0 以上の数 (mA) ではありません。")
                            .arg(parser.value(threshold)));
            return line;
        }
        line.m_minimumSeconds = parser.value(minimum).toDouble(&ok);
        // The upper limit is one year in seconds, 86400 × 365.
        if (!ok || line.m_minimumSeconds < 0.0 || line.m_minimumSeconds > 86400.0 * 365) {
            line.refuse(tr("--min-duration「%1」は 0 以上の秒数ではありません。")
                            .arg(parser.value(minimum)));
            return line;
        }
    } else if (parser.isSet(csv) || parser.isSet(threshold) || parser.isSet(minimum)) {
        line.refuse(tr("--csv、--threshold、--min-duration は cycles、curves、compare "
                       "だけのオプションです。"));
        return line;
    }
    if (!line.parseMatching(parser, match, capacityTolerance, resistanceTolerance))
        return line;
    if (line.m_command == Command::Stats) {
        line.m_from = parser.value(fromTime);
        line.m_to = parser.value(toTime);
        // --from is checked before --to. Any time that fails to parse refuses, and an empty one
        // gets the message that both times are needed.
        for (const QString &time : {line.m_from, line.m_to})
            if (!MarkerTime::parse(time, 0.0)) {
                line.refuse(time.isEmpty() ? tr("stats には --from と --to の時刻が必要です。")
                                           : tr("時刻「%1」を読めません。9:05:07、1日後 0:00:05、"
                                                "1+0:00:05 または秒数で指定してください。")
                                                 .arg(time));
                return line;
            }
    } else if (parser.isSet(fromTime) || parser.isSet(toTime)) {
        line.refuse(tr("--from、--to は stats だけのオプションです。"));
        return line;
    }
    if (line.m_command == Command::Curves) {
        if (!line.parseCurves(parser))
            return line;
    } else {
        // For every command but curves, each curves option given is refused by its name.
        for (const QString &name :
             {QStringLiteral("phase"), QStringLiteral("cycles"), QStringLiteral("kind"),
              QStringLiteral("bin"), QStringLiteral("fwhm"), QStringLiteral("peaks")}) {
            if (parser.isSet(name)) {
                line.refuse(tr("--%1 は curves だけのオプションです。").arg(name));
                return line;
            }
        }
    }
    // --mapping is taken for every command without a check here.
    line.m_mappingFile = parser.value(mapping);
    if (parser.isSet(date)) {
        // --date must be an ISO date such as 2024-01-31, and is kept as the text given.
        if (!QDate::fromString(parser.value(date), Qt::ISODate).isValid()) {
            line.refuse(
                tr("--date「%1」は YYYY-MM-DD の日付ではありません。").arg(parser.value(date)));
            return line;
        }
        line.m_date = parser.value(date);
    }
    return line;
}

bool DataCommandLine::writesPdf() const
{
    // False unless the line is runnable, so a refused or help line never asks for PDF output; an
    // .html or .htm target also gives false.
    return m_action == Action::Run && m_command == Command::Report &&
           m_target.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

bool DataCommandLine::parseCurves(const QCommandLineParser &parser)
{
    // --phase has no default and must be exactly "charge" or "discharge".
    const QString phase = parser.value(QStringLiteral("phase"));
    if (phase == QLatin1String("charge")) {
        m_curvePhase = CurvePhase::Charge;
    } else if (phase == QLatin1String("discharge")) {
        m_curvePhase = CurvePhase::Discharge;
    } else {
        refuse(phase.isEmpty()
                   ? tr("curves には --phase charge か --phase discharge が必要です。")
                   : tr("--phase「%1」は charge でも discharge でもありません。").arg(phase));
        return false;
    }
    // Without --cycles, m_cycleList stays empty, which CurvesCommand reads as all cycles.
    if (parser.isSet(QStringLiteral("cycles"))) {
        const auto cycles = CycleList::parse(parser.value(QStringLiteral("cycles")));
        if (!cycles) {
            refuse(tr("--cycles「%1」はサイクル番号の並び (例 1,3,5-8) ではありません。")
                       .arg(parser.value(QStringLiteral("cycles"))));
            return false;
        }
        m_cycleList = *cycles;
    }
    const QString kind = parser.value(QStringLiteral("kind"));
    const QStringList kinds{QStringLiteral("vq"), QStringLiteral("dqdv"), QStringLiteral("dvdq")};
    if (!kinds.contains(kind)) {
        refuse(tr("--kind「%1」は vq、dqdv、dvdq のどれでもありません。").arg(kind));
        return false;
    }
    // The index in kinds becomes the CurveCsv::Kind, so the list's order must match that enum; the
    // default "dqdv" gives index 1.
    m_curveKind = CurveCsv::Kind(kinds.indexOf(kind));
    const auto millivolts = [&](const QString &name, bool zeroAllowed, double &volts) {
        bool ok = false;
        const double value = parser.value(name).toDouble(&ok);
        // --bin must be above 0, while --fwhm may be 0; both must be at most 1000 mV. The negated
        // form also refuses a value that compares false both ways.
        if (!ok || !(zeroAllowed ? value >= 0.0 : value > 0.0) || value > 1000.0) {
            refuse(tr("--%1「%2」は 1000 以下の正の数 (mV) ではありません。")
                       .arg(name, parser.value(name)));
            return false;
        }
        // Stored in volts: the defaults 5 and 15 mV become 0.005 and 0.015 V.
        volts = value / 1000.0;
        return true;
    };
    if (!millivolts(QStringLiteral("bin"), false, m_binVolts) ||
        !millivolts(QStringLiteral("fwhm"), true, m_fwhmVolts))
        return false;
    // Empty unless --peaks was given.
    m_peaksTarget = parser.value(QStringLiteral("peaks"));
    return true;
}
