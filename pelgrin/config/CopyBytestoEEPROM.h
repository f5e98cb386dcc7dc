#pragma once

#include "DeviceState.h"
#include "VemlinkBus.h"

#include <QString>

#include <initializer_list>
#include <span>

class Prompts;
class QWidget;

// What a failed step of an EEPROM store does.
struct CopyPolicy
{
    enum class Kind
    {
        // Later steps run regardless; nothing is shown.
        Continue,
        // The first failed step shows the message (OK only) and ends the store.
        ReportAndStop
    };

    Kind kind = Kind::Continue;
    Prompts *prompts = nullptr;
    QWidget *owner = nullptr;
    QString message;

    static CopyPolicy Continue() { return {}; }
    static CopyPolicy ReportAndStop(Prompts &prompts, QWidget *owner, const QString &message)
    {
        return {Kind::ReportAndStop, &prompts, owner, message};
    }
};

// Stores the shadow-RAM values of the given addresses of the 16-byte EEPROM block starting at
// `block` into EEPROM. Every other EEPROM byte of the block keeps its stored value and the
// block's shadow RAM ends as it was, unstored changes included. Returns true when every step
// ran. An address outside the block throws DeviceIndexError before any bus traffic.
//
// Under Continue a failed read still ends the store quietly: the bytes it would have stored
// would be stale buffer contents, not the device's, and EEPROM must not be overwritten with
// them. If the shadow image was read, the shadow RAM is still put back.
bool CopyBytestoEEPROM(DeviceState &state, VemlinkBus &bus, int block,
                       std::span<const int> addresses, const CopyPolicy &policy);
inline bool CopyBytestoEEPROM(DeviceState &state, VemlinkBus &bus, int block,
                              std::initializer_list<int> addresses, const CopyPolicy &policy)
{
    return CopyBytestoEEPROM(state, bus, block,
                             std::span<const int>(addresses.begin(), addresses.size()), policy);
}
