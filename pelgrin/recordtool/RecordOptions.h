#pragma once

#include "AlarmCondition.h"
#include "MqttSettings.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct IntervalRow;

// What one run of pelgrin-record was asked to do.
struct RecordOptions
{
    enum class Print
    {
        None,
        Csv,
        Jsonl
    };

    // The log file's path without ".txt"; empty for the window's default.
    QString fileBase;
    // The adapter port; portType 0 for the one the window stored.
    std::int16_t portType = 0;
    std::int16_t portNum = 0;
    // "1".."8", the n-th monitor found, or its ROM in sixteen hexadecimal digits; empty for
    // the first one found.
    QString device;
    const IntervalRow *interval = nullptr;
    // Milliseconds; 0 records until stopped.
    qint64 durationMs = 0;
    // The recording ends when one of these holds for its hold time (or a phase ends).
    std::vector<AlarmCondition> stopWhen;
    Print print = Print::None;
    QString scenario;
    bool quiet = false;
    // Also publish to an MQTT broker (--mqtt); the password is read from its file already.
    bool mqtt = false;
    MqttSettings mqttSettings;
    // Said on standard error as the run starts (a password file others can read).
    QStringList warnings;
};
