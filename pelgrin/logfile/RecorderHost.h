#pragma once

#include <QString>

// What a recorder asks of the side that runs it: the window, or a program without one.
class RecorderHost
{
public:
    virtual ~RecorderHost() = default;

    // The log file's path without ".txt"; read at the start and again at each roll-over, so
    // a name changed while recording names the next file.
    virtual QString logFileBase() = 0;
    virtual void recordingChanged(bool recording) = 0;
    // A write failed. While recording, the recording has stopped and the lines not written
    // are kept; when `closing`, a place for them is asked for next.
    virtual void writeFailed(const QString &fileName, const QString &reason, bool closing) = 0;
    // Another file for lines that could not be written; empty when the user gives them up.
    virtual QString otherPlace(const QString &fileName) = 0;
    // Lines a failed write had left were saved into `fileName`, and the recording about to
    // start would replace that file; true lets it, false leaves the recording unstarted.
    virtual bool replaceSavedLines(const QString &fileName) = 0;
};
