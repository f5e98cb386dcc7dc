#pragma once

#include "VemlinkBus.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>

// A bus that writes down every call as text ("reset", "skip", "match 3", "send 69", "read")
// and answers reads from a script; an exhausted script reads 0xFF like an undriven bus.
class RecordingBus : public VemlinkBus
{
public:
    bool presence = true;
    std::deque<std::uint8_t> script;
    QStringList traffic;

    bool VemlinkReset() override
    {
        traffic << QStringLiteral("reset");
        return presence;
    }
    void SkipROM() override { traffic << QStringLiteral("skip"); }
    void MatchROM(int romNumber) override { traffic << QStringLiteral("match %1").arg(romNumber); }
    void SendData(std::uint8_t data) override
    {
        const QString hex = QString::number(data, 16).rightJustified(2, QLatin1Char('0'));
        traffic << QStringLiteral("send ") + hex.toUpper();
    }
    std::uint8_t ReadData() override
    {
        traffic << QStringLiteral("read");
        if (script.empty())
            return 0xFF;
        const std::uint8_t byte = script.front();
        script.pop_front();
        return byte;
    }
};
