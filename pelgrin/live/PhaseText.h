#pragma once

#include "Phase.h"

#include <QString>

// The words and times of phases, the same in the window, the viewer, the recorder and the
// broker's messages.
namespace PhaseText {

// "充電", "放電", "休止" or, for a break in a recording, "記録の中断", in the program's
// language.
QString name(PhaseState state);
// "charge", "discharge" or "rest": the names machines read (topics, JSON, CSV keys).
QString key(PhaseState state);
// "h:mm:ss", rounded to the second; hours grow past 24; anything not a positive time is 0.
QString duration(double seconds);
// As duration(), with whole days apart: "2日 3:04:05".
QString durationWithDays(double seconds);
// The time of day of a time on a clock that runs on past midnight, as "h:mm:ss".
QString timeOfDay(double seconds);
// As timeOfDay(), with the days since the first day: "1日後 0:00:05".
QString timeOfDayWithDays(double seconds);

} // namespace PhaseText
