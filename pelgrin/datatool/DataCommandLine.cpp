#include "DataCommandLine.h"

#include "MarkerTime.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>

#ifndef PELGRIN_VERSION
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
    return QStringLiteral("Usage: %1 info FILE...\n"
                          "       %1 convert FILE... -o OUT\n"
                          "       %1 cycles FILE... [--csv OUT] [--threshold MA] "
                          "[--min-duration S]\n"
                          "       %1 stats FILE... --from TIME --to TIME")
               .arg(program) +
           helpText.mid(helpText.indexOf(QLatin1Char('\n'))) + QLatin1Char('\n') +
           tr("コマンド:\n"
              "  info     形式、サンプル数、期間、区間、使った列と割り当てを表示します。\n"
              "  convert  Battery Data Format (.bdf.csv、.bdf、.bdf.gz)、サンプルの CSV (.csv)、"
              "Pelgrin の記録ファイル (.txt) に変換します。\n"
              "  cycles   サイクルの表を表示するか、--csv で CSV ファイルに書き出します。\n"
              "  stats    二つの時刻の間の統計 (ビューアのマーカーと同じ数値) を表示します。"
              "時刻は記録の表示どおり (9:05:07、1日後 0:00:05 または 1+0:00:05) か、"
              "最初のサンプルからの秒数です。\n") +
           tr("終了コード: 0 完了、1 ファイルを読めないか書けない、2 使い方の誤り。") +
           QLatin1Char('\n');
}

} // namespace

const QStringList &DataCommandLine::commandNames()
{
    static const QStringList names{QStringLiteral("info"), QStringLiteral("convert"),
                                   QStringLiteral("cycles"), QStringLiteral("stats")};
    return names;
}

void DataCommandLine::refuse(const QString &problem)
{
    m_action = Action::Refuse;
    m_output = QStringLiteral("%1: %2\n").arg(m_program, problem) +
               tr("使い方は %1 --help で表示します。").arg(m_program) + QLatin1Char('\n');
}

DataCommandLine DataCommandLine::parse(const QStringList &arguments)
{
    DataCommandLine line;
    line.m_program = QFileInfo(arguments.value(0, QStringLiteral("pelgrin-data"))).fileName();
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  tr("この説明を表示します。"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     tr("版を表示します。"));
    const QCommandLineOption out({QStringLiteral("o"), QStringLiteral("output")},
                                 tr("convert: 書き出すファイル。形式は名前の終わりで決まります。"),
                                 QStringLiteral("OUT"));
    const QCommandLineOption csv(QStringLiteral("csv"),
                                 tr("cycles: サイクルの表を書き出す CSV ファイル。"),
                                 QStringLiteral("OUT"));
    const QCommandLineOption threshold(
        QStringLiteral("threshold"), tr("cycles: 充電、放電とみなす電流のしきい値 (mA、既定 5)。"),
        QStringLiteral("MA"), QStringLiteral("5"));
    const QCommandLineOption minimum(
        QStringLiteral("min-duration"),
        tr("cycles: これより短い相は前後の相に含めます (秒、既定 30)。"), QStringLiteral("S"),
        QStringLiteral("30"));
    const QCommandLineOption mapping(
        QStringLiteral("mapping"),
        tr("どの測定器の形式でもない表を読む列の割り当て (ビューアで保存した JSON)。"),
        QStringLiteral("FILE"));
    const QCommandLineOption date(
        QStringLiteral("date"),
        tr("Pelgrin の記録ファイルの最初の日付 (YYYY-MM-DD)。省略時はファイルの更新日時から"
           "求めます。"),
        QStringLiteral("DATE"));
    const QCommandLineOption fromTime(QStringLiteral("from"), tr("stats: 始点の時刻。"),
                                      QStringLiteral("TIME"));
    const QCommandLineOption toTime(QStringLiteral("to"), tr("stats: 終点の時刻。"),
                                    QStringLiteral("TIME"));
    parser.addOptions(
        {help, version, out, csv, threshold, minimum, mapping, date, fromTime, toTime});
    parser.addPositionalArgument(QStringLiteral("command"),
                                 tr("info、convert、cycles または stats。"));
    parser.addPositionalArgument(QStringLiteral("FILE"), tr("読み込むファイル。"));
    if (!parser.parse(arguments)) {
        line.refuse(parser.errorText());
        return line;
    }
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
    const qsizetype command = commandNames().indexOf(positional.takeFirst());
    if (command < 0) {
        line.refuse(tr("「%1」というコマンドはありません (%2)。")
                        .arg(parser.positionalArguments().first(),
                             commandNames().join(QStringLiteral("、"))));
        return line;
    }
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
        const QString lower = line.m_target.toLower();
        if (!lower.endsWith(QLatin1String(".bdf.csv")) && !lower.endsWith(QLatin1String(".bdf")) &&
            !lower.endsWith(QLatin1String(".bdf.gz")) && !lower.endsWith(QLatin1String(".csv")) &&
            !lower.endsWith(QLatin1String(".txt"))) {
            line.refuse(tr("「%1」の形式が分かりません。名前を .bdf.csv、.bdf、.bdf.gz、.csv "
                           "または .txt で終えてください。")
                            .arg(line.m_target));
            return line;
        }
    } else if (parser.isSet(out)) {
        line.refuse(tr("-o は convert だけのオプションです。"));
        return line;
    }
    if (line.m_command == Command::Cycles) {
        line.m_target = parser.value(csv);
        bool ok = false;
        line.m_thresholdMa = parser.value(threshold).toDouble(&ok);
        if (!ok || line.m_thresholdMa < 0.0 || line.m_thresholdMa > 1.0e7) {
            line.refuse(tr("--threshold「%1」は 0 以上の数 (mA) ではありません。")
                            .arg(parser.value(threshold)));
            return line;
        }
        line.m_minimumSeconds = parser.value(minimum).toDouble(&ok);
        if (!ok || line.m_minimumSeconds < 0.0 || line.m_minimumSeconds > 86400.0 * 365) {
            line.refuse(tr("--min-duration「%1」は 0 以上の秒数ではありません。")
                            .arg(parser.value(minimum)));
            return line;
        }
    } else if (parser.isSet(csv) || parser.isSet(threshold) || parser.isSet(minimum)) {
        line.refuse(tr("--csv、--threshold、--min-duration は cycles だけのオプションです。"));
        return line;
    }
    if (line.m_command == Command::Stats) {
        line.m_from = parser.value(fromTime);
        line.m_to = parser.value(toTime);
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
    line.m_mappingFile = parser.value(mapping);
    if (parser.isSet(date)) {
        if (!QDate::fromString(parser.value(date), Qt::ISODate).isValid()) {
            line.refuse(
                tr("--date「%1」は YYYY-MM-DD の日付ではありません。").arg(parser.value(date)));
            return line;
        }
        line.m_date = parser.value(date);
    }
    return line;
}
