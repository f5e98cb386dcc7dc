#include "RecordCommandLine.h"

#include "IntervalTable.h"
#include "MqttOptions.h"
#include "Recorder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#ifndef PELGRIN_VERSION
#define PELGRIN_VERSION "0"
#endif

namespace {

// Longer runs are surely a typing mistake; ten years fit in milliseconds many times over.
constexpr qint64 kLongestDuration = 3650LL * 24 * 3600 * 1000;
constexpr int kHighestPort = 15;
constexpr int kRomDigits = 16;

qint64 unitMilliseconds(QChar unit)
{
    switch (unit.unicode()) {
    case 's':
        return 1000;
    case 'm':
        return 60 * 1000;
    case 'h':
        return 3600 * 1000;
    default: // 'd'
        return 24 * 3600 * 1000;
    }
}

QString usageText(const QCommandLineParser &parser, const QString &program)
{
    const QString helpText = parser.helpText();
    return QStringLiteral("Usage: %1 [options] [FILE]").arg(program) +
           helpText.mid(helpText.indexOf(QLatin1Char('\n'))) + QLatin1Char('\n') +
           QCoreApplication::translate("RecordCommandLine",
                                       "終了コード: 0 完了、1 記録中の失敗、2 使い方の誤り、3 "
                                       "アダプタまたはデバイスなし。") +
           QLatin1Char('\n');
}

} // namespace

// The options, with their help texts in the language of the locale.
struct RecordCommandLine::Parsers
{
    QCommandLineOption help{
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("RecordCommandLine", "この説明を表示します。")};
    QCommandLineOption version{
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("RecordCommandLine", "版を表示します。")};
    QCommandLineOption port{QStringLiteral("port"),
                            QCoreApplication::translate(
                                "RecordCommandLine",
                                "アダプタのポート（serial:N または usb:N）。省略時はウィンドウで"
                                "選んだポート。"),
                            QStringLiteral("port")};
    QCommandLineOption device{
        QStringLiteral("device"),
        QCoreApplication::translate("RecordCommandLine",
                                    "記録する KR-7400（ROM 16 桁、または見つかった順の番号 1〜8）。"
                                    "省略時は最初に見つかったもの。"),
        QStringLiteral("device")};
    QCommandLineOption interval{
        QStringLiteral("interval"),
        QCoreApplication::translate("RecordCommandLine", "記録間隔: %1（既定 1s）。")
            // Apart by spaces, so the help wraps between names, never inside one.
            .arg(RecordCommandLine::intervalNames().join(QStringLiteral(", "))),
        QStringLiteral("interval"), QStringLiteral("1s")};
    QCommandLineOption duration{
        QStringLiteral("duration"),
        QCoreApplication::translate("RecordCommandLine",
                                    "この時間の後に記録を終えます（例 90m, 36h, 1h30m）。"),
        QStringLiteral("time")};
    QCommandLineOption stopWhen{
        QStringLiteral("stop-when"),
        QCoreApplication::translate("RecordCommandLine",
                                    "この条件が成り立ったら記録を終えます（例 \"voltage<1.0\", "
                                    "\"temperature>45\", phase-ended）。ウィンドウのアラームと"
                                    "同じく %1 秒続いたときに成り立ちます。複数指定できます。")
            .arg(AlarmCondition::DefaultHoldSeconds),
        QStringLiteral("condition")};
    QCommandLineOption print{
        QStringLiteral("print"),
        QCoreApplication::translate("RecordCommandLine",
                                    "各サンプルを標準出力にも書きます（csv または jsonl）。"),
        QStringLiteral("format")};
    QCommandLineOption scenario{
        QStringLiteral("scenario"),
        QCoreApplication::translate("RecordCommandLine",
                                    "シミュレートしたバスをこのファイルで記述します（ウィンドウと"
                                    "同じ）。"),
        QStringLiteral("file")};
    MqttOptions mqtt;
    QCommandLineOption quiet{
        {QStringLiteral("q"), QStringLiteral("quiet")},
        QCoreApplication::translate("RecordCommandLine",
                                    "状態行と案内を出しません（エラーは出します）。")};

    void addTo(QCommandLineParser &parser) const
    {
        parser.addOptions(
            {help, version, port, device, interval, duration, stopWhen, print, scenario});
        mqtt.addTo(parser);
        parser.addOption(quiet);
        parser.addPositionalArgument(
            QStringLiteral("FILE"),
            QCoreApplication::translate(
                "RecordCommandLine",
                "記録ファイル（.txt は省略可）。省略時はウィンドウの既定の記録ファイル。"),
            QStringLiteral("[FILE]"));
    }
};

const QStringList &RecordCommandLine::intervalNames()
{
    static const QStringList names = {
        QStringLiteral("1s"),     QStringLiteral("5s"),  QStringLiteral("10s"),
        QStringLiteral("15s"),    QStringLiteral("30s"), QStringLiteral("1m"),
        QStringLiteral("5m"),     QStringLiteral("10m"), QStringLiteral("15m"),
        QStringLiteral("30m"),    QStringLiteral("1h"),  QStringLiteral("2h"),
        QStringLiteral("fastest")};
    return names;
}

qint64 RecordCommandLine::durationMilliseconds(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral("^(?:\\d+[smhd])+$|^\\d+$"));
    static const QRegularExpression part(QStringLiteral("(\\d+)([smhd]?)"));
    if (!whole.match(text).hasMatch())
        return -1;
    qint64 total = 0;
    for (const QRegularExpressionMatch &match : part.globalMatch(text)) {
        bool ok = false;
        const qint64 count = match.captured(1).toLongLong(&ok);
        const QString unit = match.captured(2);
        const qint64 each = unit.isEmpty() ? 1000 : unitMilliseconds(unit.at(0));
        // Checked before multiplying: nothing may overflow, whatever was typed.
        if (!ok || count > kLongestDuration / each)
            return -1;
        total += count * each;
        if (total > kLongestDuration)
            return -1;
    }
    return total;
}

void RecordCommandLine::refuse(const QString &problem)
{
    m_action = Action::Refuse;
    m_output =
        problem + QLatin1Char('\n') +
        QCoreApplication::translate("RecordCommandLine", "使い方は「%1 --help」で表示されます。")
            .arg(m_program) +
        QLatin1Char('\n');
}

bool RecordCommandLine::readPort(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(serial|usb):(\\d{1,2})$"));
    const QRegularExpressionMatch match = form.match(text);
    const int number = match.hasMatch() ? match.captured(2).toInt() : -1;
    if (number < 0 || number > kHighestPort) {
        refuse(
            QCoreApplication::translate(
                "RecordCommandLine",
                "ポート「%1」は使えません。serial:N または usb:N（N は 0〜%2）で指定してください。")
                .arg(text)
                .arg(kHighestPort));
        return false;
    }
    m_options.portType = match.captured(1) == QLatin1String("serial") ? 5 : 6;
    m_options.portNum = static_cast<std::int16_t>(number);
    return true;
}

bool RecordCommandLine::readDevice(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[1-8]$"));
    static const QRegularExpression rom(QStringLiteral("^[0-9A-Fa-f]{%1}$").arg(kRomDigits));
    if (!number.match(text).hasMatch() && !rom.match(text).hasMatch()) {
        refuse(
            QCoreApplication::translate(
                "RecordCommandLine",
                "デバイス「%1」は使えません。ROM（16 桁の16進数）か番号 1〜8 で指定してください。")
                .arg(text));
        return false;
    }
    m_options.device = text.toUpper();
    return true;
}

bool RecordCommandLine::readInterval(const QString &text)
{
    const qsizetype index = intervalNames().indexOf(text);
    if (index < 0 || index >= IntervalTable::rows().size()) {
        refuse(
            QCoreApplication::translate(
                "RecordCommandLine", "記録間隔「%1」は使えません。%2 のどれかを指定してください。")
                .arg(text, intervalNames().join(QStringLiteral(", "))));
        return false;
    }
    m_options.interval = &IntervalTable::rows().at(index);
    return true;
}

bool RecordCommandLine::readDuration(const QString &text)
{
    const qint64 milliseconds = durationMilliseconds(text);
    if (milliseconds <= 0) {
        refuse(QCoreApplication::translate(
                   "RecordCommandLine",
                   "時間「%1」は使えません。90m、36h、1h30m のように、正の時間を s、m、h、d で"
                   "指定してください（最長 3650d）。")
                   .arg(text));
        return false;
    }
    m_options.durationMs = milliseconds;
    return true;
}

bool RecordCommandLine::readStopConditions(const QStringList &texts)
{
    for (const QString &text : texts) {
        QString problem;
        const std::optional<AlarmCondition> condition = AlarmCondition::parse(text, &problem);
        if (!condition) {
            refuse(problem);
            return false;
        }
        m_options.stopWhen.push_back(*condition);
    }
    return true;
}

bool RecordCommandLine::readPrint(const QString &text)
{
    if (text == QLatin1String("csv")) {
        m_options.print = RecordOptions::Print::Csv;
    } else if (text == QLatin1String("jsonl")) {
        m_options.print = RecordOptions::Print::Jsonl;
    } else {
        refuse(QCoreApplication::translate(
                   "RecordCommandLine",
                   "出力形式「%1」は使えません。csv か jsonl を指定してください。")
                   .arg(text));
        return false;
    }
    return true;
}

bool RecordCommandLine::readMqtt(const QCommandLineParser &parser, const MqttOptions &mqtt)
{
    QString problem;
    if (!mqtt.read(parser, m_options.mqttSettings, &problem, &m_options.warnings)) {
        refuse(problem);
        return false;
    }
    m_options.mqtt = mqtt.isRequested(parser);
    return true;
}

RecordCommandLine RecordCommandLine::parse(const QStringList &arguments)
{
    RecordCommandLine result;
    result.m_program = arguments.isEmpty() ? QStringLiteral("pelgrin-record")
                                           : QFileInfo(arguments.first()).fileName();
    QCommandLineParser parser;
    const Parsers options;
    options.addTo(parser);
    if (!parser.parse(arguments)) {
        result.refuse(parser.errorText());
        return result;
    }
    if (parser.isSet(options.help)) {
        result.m_action = Action::ShowHelp;
        result.m_output = usageText(parser, result.m_program);
        return result;
    }
    if (parser.isSet(options.version)) {
        result.m_action = Action::ShowVersion;
        result.m_output = QStringLiteral("pelgrin-record " PELGRIN_VERSION "\n");
        return result;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        result.refuse(
            QCoreApplication::translate("RecordCommandLine",
                                        "記録ファイルは一つだけ指定できます（「%1」は余分です）。")
                .arg(files.at(1)));
        return result;
    }
    RecordOptions &chosen = result.m_options;
    if (!files.isEmpty()) {
        chosen.fileBase = files.first();
        if (chosen.fileBase.endsWith(Recorder::Extension, Qt::CaseInsensitive))
            chosen.fileBase.chop(Recorder::Extension.size());
        if (chosen.fileBase.isEmpty() || chosen.fileBase.endsWith(QLatin1Char('/'))) {
            result.refuse(QCoreApplication::translate(
                              "RecordCommandLine", "記録ファイル「%1」にはファイル名がありません。")
                              .arg(files.first()));
            return result;
        }
    }
    if (!result.readInterval(parser.value(options.interval)))
        return result;
    if (parser.isSet(options.port) && !result.readPort(parser.value(options.port)))
        return result;
    if (parser.isSet(options.device) && !result.readDevice(parser.value(options.device)))
        return result;
    if (parser.isSet(options.duration) && !result.readDuration(parser.value(options.duration)))
        return result;
    if (!result.readStopConditions(parser.values(options.stopWhen)))
        return result;
    if (parser.isSet(options.print) && !result.readPrint(parser.value(options.print)))
        return result;
    if (parser.isSet(options.scenario)) {
        chosen.scenario = parser.value(options.scenario);
        if (chosen.scenario.isEmpty()) {
            result.refuse(QCoreApplication::translate("RecordCommandLine",
                                                      "シナリオ・ファイルの名前が空です。"));
            return result;
        }
    }
    if (!result.readMqtt(parser, options.mqtt))
        return result;
    chosen.quiet = parser.isSet(options.quiet);
    return result;
}
