#pragma once

#include "EepromBus.h"
#include "ManualClock.h"

#include <QLabel>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

// A monitor whose current register gives the next scripted reading at every read of 0x0E.
// failNextResets makes that many resets in a row go unanswered ("no presence" in the log).
class SamplingBus : public EepromBus
{
public:
    std::deque<std::pair<std::uint8_t, std::uint8_t>> readings;
    int failNextResets = 0;

    void addReadings(int count, std::uint8_t msb, std::uint8_t lsb)
    {
        for (int i = 0; i < count; ++i)
            readings.emplace_back(msb, lsb);
    }
    int count(const QString &entry) const { return static_cast<int>(log.count(entry)); }

    bool VemlinkReset() override
    {
        if (failNextResets > 0) {
            --failNextResets;
            log << QStringLiteral("no presence");
            return false;
        }
        return EepromBus::VemlinkReset();
    }
    void SendData(std::uint8_t data) override
    {
        const auto before = log.size();
        EepromBus::SendData(data);
        if (log.size() > before && log.last() == QStringLiteral("read 0e") && !readings.empty()) {
            shadow.at(0x0E) = readings.front().first;
            shadow.at(0x0F) = readings.front().second;
            readings.pop_front();
        }
    }
};

// A manual clock that marks the waits in the bus log: the waits of one Delay, which may take
// several slices, are summed into one "wait <seconds>" entry, and onWait is called once per
// Delay, numbered from 1, before its first slice.
class HookClock : public ManualClock
{
public:
    explicit HookClock(QStringList &log) : m_log(log) {}

    std::function<void(int delay)> onWait;
    int delays = 0;

    void waitWithEvents(double maxSeconds) override
    {
        const bool sameDelay = !m_log.isEmpty() && m_log.last().startsWith(QStringLiteral("wait"));
        m_sum = sameDelay ? m_sum + maxSeconds : maxSeconds;
        const QString mark = QStringLiteral("wait %1").arg(m_sum, 0, 'f', 1);
        if (sameDelay) {
            m_log.last() = mark;
        } else {
            m_log << mark;
            ++delays;
            if (onWait)
                onWait(delays);
        }
        ManualClock::waitWithEvents(maxSeconds);
    }

private:
    QStringList &m_log;
    double m_sum = 0.0;
};
