#pragma once

#include <QByteArray>
#include <QString>

class Clock;
struct LiveSample;
struct LiveValues;

// The text of the log file. Lines are introduced by CR LF rather than ended by it, and the
// whole text is written as one quoted item, so the first physical line of a file holds only
// the opening quote and the last line carries the closing one.
namespace LogFormat {

// CR LF, "時間" and twelve blanks, then the four column names, separated by TAB.
QString Header();
// CR LF, the stamp, then volts and milliamperes and degrees as "#0.000" and the
// accumulated charge as "#0.00", separated by TAB; '.' is the decimal point.
QString SampleLine(const QString &stamp, const LiveValues &values);
// Seconds since midnight in single precision: up to seven significant digits and no
// trailing zeros, such as 52345.67.
QString FastestStamp(double secondsSinceMidnight);
// The stamp a line of this live sample carries: the fastest mode's seconds, or the clock's
// time of day (read now, as the sampling tick does).
QString StampOf(const LiveSample &sample, Clock &clock);
// Text in Shift_JIS; a character Shift_JIS lacks becomes a substitute. Shift_JIS keeps no
// state between characters, so pieces may be converted apart and joined. Empty with `ok`
// false when no Shift_JIS converter is available.
QByteArray Encode(const QString &text, bool *ok);
// The converted buffer as one quoted item followed by CR LF: the whole file.
QByteArray QuotedItem(const QByteArray &encodedBuffer);
// Base path of the log file without ".txt": the board's usual Windows folder there, the
// same folder under the home folder elsewhere.
QString DefaultBase();

} // namespace LogFormat
