#pragma once

#include <QString>

#include <optional>

// Marker times as the user reads and types them, the same in the viewer and in pelgrin-data:
// the time of day as the log shows it ("9:05:07", "9:05:07.25"), with the days after the
// first day where needed ("1日後 0:00:05", as the English interface shows it "+1 d 0:00:05",
// or "1+0:00:05" where a shell makes the first awkward), or plain seconds from the recording's
// first sample ("3600", "90.5").
namespace MarkerTime {

// `start`: the first sample's time as the recording counts it (seconds since midnight of its
// first day). A time of day without a day is the first moment at or after the start with
// that time, so "0:10:00" of a recording begun at 23:00 is the next day's. Nothing when the
// text is none of the forms above.
std::optional<double> parse(const QString &text, double start);
// "h:mm:ss" with the days after the first and, where the time is not whole, the decimals up
// to milliseconds that it needs.
QString format(double seconds);
// A span's length: "h:mm:ss" (hours past 24) with the decimals it needs.
QString formatSpan(double seconds);
// A span's length as typed: "h:mm:ss[.fff]", "m:ss", or plain seconds; nothing otherwise or
// when negative.
std::optional<double> parseSpan(const QString &text);

} // namespace MarkerTime
