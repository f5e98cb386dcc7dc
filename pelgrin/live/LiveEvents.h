#pragma once

#include "LiveSample.h"

#include <QJsonObject>
#include <QString>

// Something that happened to the board or the recording, told the same way by the window and
// the recorder: on standard error or in the notice band, and to the broker.
struct LiveEvent
{
    // "phase-ended", "condition", "device-missing", "device-back", "clock-moved",
    // "recording-ended".
    QString kind;
    QString text;
    QJsonObject details;
};

namespace LiveEvents {

LiveEvent phaseEnded(const Phase &phase);
LiveEvent condition(const QString &description, const QString &valueText);
LiveEvent deviceMissing();
LiveEvent deviceBack();
// For a sample whose clockMove is SetBack or SetForward.
LiveEvent clockMoved(const LiveSample &sample);
LiveEvent recordingEnded(qint64 lines, bool failed);

} // namespace LiveEvents
