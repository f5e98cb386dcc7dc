#include "CopyBytestoEEPROM.h"

#include "DeviceIndexError.h"
#include "Prompts.h"
#include "Read_Write.h"

#include <QCoreApplication>

#include <array>
#include <cstdint>
#include <string>

namespace {

constexpr int BlockSize = 16;

void checkAddresses(int block, std::span<const int> addresses)
{
    for (const int address : addresses) {
        if (address < block || address >= block + BlockSize)
            throw DeviceIndexError(
                QCoreApplication::translate(
                    "CopyBytestoEEPROM", "内部エラー: アドレス %1 は EEPROM ブロック %2 の外です。")
                    .arg(address)
                    .arg(block)
                    .toStdString());
    }
}

// True when the store may go on after this step.
bool stepSucceeded(bool ok, const CopyPolicy &policy)
{
    if (ok || policy.kind == CopyPolicy::Kind::Continue)
        return true;
    if (policy.prompts)
        policy.prompts->message(policy.owner, policy.message);
    return false;
}

bool restoreShadow(DeviceState &state, VemlinkBus &bus, int block,
                   const std::array<std::uint8_t, BlockSize> &saved)
{
    for (int j = 0; j < BlockSize; ++j)
        state.WriteBuffer(block + j) = saved.at(static_cast<std::size_t>(j));
    return Read_Write::WriteMemory(state, bus, block, BlockSize);
}

} // namespace

bool CopyBytestoEEPROM(DeviceState &state, VemlinkBus &bus, int block,
                       std::span<const int> addresses, const CopyPolicy &policy)
{
    checkAddresses(block, addresses);
    using namespace Read_Write;

    // The shadow image as it stands, unstored changes included.
    const bool savedRead = ReadMemory(state, bus, block, BlockSize);
    if (!savedRead) {
        stepSucceeded(false, policy);
        return false;
    }
    std::array<std::uint8_t, BlockSize> saved{};
    for (int j = 0; j < BlockSize; ++j)
        saved.at(static_cast<std::size_t>(j)) = state.ReadBuffer(block + j);

    bool allRan = true;
    // The shadow now holds what EEPROM holds; only the chosen bytes change before the copy.
    bool ok = RecallEEPROM(state, bus, block);
    allRan = allRan && ok;
    if (!stepSucceeded(ok, policy))
        return false;

    ok = ReadMemory(state, bus, block, BlockSize);
    allRan = allRan && ok;
    if (!stepSucceeded(ok, policy))
        return false;
    if (ok) {
        for (int j = 0; j < BlockSize; ++j)
            state.WriteBuffer(block + j) = state.ReadBuffer(block + j);
        for (const int address : addresses)
            state.WriteBuffer(address) = saved.at(static_cast<std::size_t>(address - block));

        ok = WriteMemory(state, bus, block, BlockSize);
        allRan = allRan && ok;
        if (!stepSucceeded(ok, policy))
            return false;

        ok = CopyEEPROM(state, bus, block);
        allRan = allRan && ok;
        if (!stepSucceeded(ok, policy))
            return false;
    }

    ok = restoreShadow(state, bus, block, saved);
    allRan = allRan && ok;
    if (!stepSucceeded(ok, policy))
        return false;
    return allRan;
}
