#pragma once

#include "RecordingBus.h"

#include <QApplication>
#include <QCursor>
#include <QList>
#include <QString>
#include <QStringList>

#include <set>

// The recording fake with resets (counted from 1) that get no presence pulse, and a note of
// whether the wait pointer was up at each reset.
class TrafficBus : public RecordingBus
{
public:
    std::set<int> failingResets;
    QList<bool> waitAtReset;
    int resets = 0;

    bool VemlinkReset() override
    {
        ++resets;
        const QCursor *cursor = QApplication::overrideCursor();
        waitAtReset << (cursor && cursor->shape() == Qt::WaitCursor);
        RecordingBus::VemlinkReset();
        return presence && failingResets.count(resets) == 0;
    }

    void answer(const QList<int> &bytes)
    {
        for (const int byte : bytes)
            script.push_back(static_cast<std::uint8_t>(byte));
    }
};

// The traffic a transaction puts on the recording fake, built step by step.
class Traffic
{
public:
    QStringList list;

    Traffic &read(int address, int count)
    {
        start(0x69, address);
        for (int i = 0; i < count; ++i)
            list << QStringLiteral("read");
        return *this;
    }
    Traffic &write(int address, const QList<int> &bytes)
    {
        start(0x6C, address);
        for (const int byte : bytes)
            list << send(byte);
        return *this;
    }
    Traffic &copy(int block) { return start(0x48, block); }
    Traffic &recall(int block) { return start(0xB8, block); }
    // A reset that no device answered.
    Traffic &unanswered()
    {
        list << QStringLiteral("reset");
        return *this;
    }

private:
    static QString send(int byte)
    {
        return QStringLiteral("send ") +
               QString::number(byte & 0xFF, 16).rightJustified(2, QLatin1Char('0')).toUpper();
    }
    Traffic &start(int command, int address)
    {
        list << QStringLiteral("reset") << QStringLiteral("skip") << send(command) << send(address);
        return *this;
    }
};
