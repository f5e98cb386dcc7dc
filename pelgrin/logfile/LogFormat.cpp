/*
 * Builds the text of the log file and its bytes. Header and SampleLine give lines that begin with
 * CR LF and hold TAB-separated fields, and the stamp helpers give a line's time text. Encode turns
 * the text into Shift_JIS, and QuotedItem wraps the converted buffer in quotes with a closing CR
 * LF to make the whole file.
 */
#include "LogFormat.h"

#include "Clock.h"
#include "LiveSample.h"
#include "LiveValues.h"
#include "NumberFormat.h"

#include <QDir>
#include <QStringEncoder>

#include <charconv>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
const QChar kTab = QLatin1Char('\t');

QString number(double value, int decimals)
{
    return QString::fromStdString(FormatNumber(value, decimals));
}

} // namespace

namespace LogFormat {

QString Header()
{
    return kLineBreak + QStringLiteral("時間            ") + kTab + QStringLiteral("電圧") + kTab +
           QStringLiteral("電流") + kTab + QStringLiteral("温度") + kTab + QStringLiteral("積算");
}

QString SampleLine(const QString &stamp, const LiveValues &values)
{
    return kLineBreak + stamp + kTab + number(values.voltage, 3) + kTab +
           number(values.currentMa, 3) + kTab + number(values.temperatureC, 3) + kTab +
           QString::fromStdString(FormatSingle(values.chargeMah, 2));
}

QString FastestStamp(double secondsSinceMidnight)
{
    char text[32];
    // Seven significant digits in general format keep no trailing zeros: 52345.67 gives "52345.67"
    // and 60.5 gives "60.5".
    const auto written =
        std::to_chars(text, text + sizeof text, static_cast<float>(secondsSinceMidnight),
                      std::chars_format::general, 7);
    // to_chars writes no terminating null, so the length comes from the end pointer it returns.
    return QString::fromLatin1(text, static_cast<qsizetype>(written.ptr - text));
}

QString StampOf(const LiveSample &sample, Clock &clock)
{
    return sample.fastest ? FastestStamp(sample.timeOfDay) : clock.timeOfDayText();
}

QByteArray Encode(const QString &text, bool *ok)
{
    QStringEncoder encoder("Shift_JIS");
    *ok = encoder.isValid();
    // One odd character in a time stamp must not cost the whole file.
    return *ok ? encoder.encode(text) : QByteArray();
}

QByteArray QuotedItem(const QByteArray &encodedBuffer)
{
    QByteArray bytes;
    // Four more bytes for the two quotes and CR LF, so a 10-byte buffer gives a 14-byte file.
    bytes.reserve(encodedBuffer.size() + 4);
    bytes.append('"').append(encodedBuffer).append('"').append("\r\n");
    return bytes;
}

QString DefaultBase()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\Pelgrin\\battery data");
#else
    return QDir::homePath() + QStringLiteral("/Pelgrin/battery data");
#endif
}

} // namespace LogFormat
