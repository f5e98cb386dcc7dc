// Random records and mode sequences against one fuel gauge per input. Besides the
// sanitizers it checks the call contract: only the mode's own outputs change, a refused
// or flagged call changes nothing, and byte outputs are bytes.
#include "FuelGauge.h"
#include "tarnell2_1.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace {

constexpr int deviceElement(int address)
{
    return TARNELL_RECORD_ELEMENTS - TARNELL_DEVICE_BYTES + address;
}

void require(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

std::int32_t element(const TarnellRecord &record, int index)
{
    std::int32_t value = 0;
    std::memcpy(&value, reinterpret_cast<const char *>(&record) + 4 * index, 4);
    return value;
}

void setElement(TarnellRecord &record, int index, std::int32_t value)
{
    std::memcpy(reinterpret_cast<char *>(&record) + 4 * index, &value, 4);
}

using Writable = std::array<bool, TARNELL_RECORD_ELEMENTS>;

Writable writable(std::int32_t mode)
{
    Writable w{};
    auto allow = [&w](std::initializer_list<int> indices) {
        for (int index : indices) {
            w.at(static_cast<std::size_t>(index)) = true;
        }
    };
    auto allowDevice = [&allow](std::initializer_list<int> addresses) {
        for (int address : addresses) {
            allow({deviceElement(address)});
        }
    };
    switch (mode) {
    case TARNELL_MODE_COMPUTE:
        allow({1, 2, 3, 4, 5, 6, 7, 8});
        allowDevice({0x12, 0x13, 0x14, 0x15, 0x16, 0x1A, 0x1B});
        break;
    case TARNELL_MODE_CONFIGURE:
        allow({7, 9});
        break;
    case TARNELL_MODE_SET_EMPTY:
        allowDevice({0x10, 0x11, 0x1C, 0x26, 0x27});
        break;
    case TARNELL_MODE_SET_FULL:
        allowDevice({0x10, 0x11, 0x1A, 0x1B, 0x26, 0x27});
        break;
    case TARNELL_MODE_LEARN:
        allow({9});
        allowDevice({0x12, 0x13, 0x14, 0x15, 0x16, 0x26, 0x27, 0x28, 0x29});
        break;
    default:
        break;
    }
    return w;
}

void requireBytes(const TarnellRecord &record, std::initializer_list<int> addresses)
{
    for (int address : addresses) {
        const std::int32_t value = element(record, deviceElement(address));
        require(value >= 0 && value <= 0xFF);
    }
}

void checkOutputs(std::int32_t mode, const TarnellRecord &before, const TarnellRecord &after)
{
    const Writable w = writable(mode);
    for (int index = 0; index < TARNELL_RECORD_ELEMENTS; ++index) {
        if (!w.at(static_cast<std::size_t>(index))) {
            require(element(before, index) == element(after, index));
        }
    }
    switch (mode) {
    case TARNELL_MODE_COMPUTE:
        require(after.RemainingC >= 0 && after.RemainingB >= 0);
        require(after.EnergyC >= 0 && after.EnergyB >= 0 && after.CurveValue >= 0);
        require(after.AccumulatedDischarge >= before.AccumulatedDischarge ||
                after.AccumulatedDischarge == 0);
        requireBytes(after, {0x13, 0x14, 0x15, 0x16});
        break;
    case TARNELL_MODE_CONFIGURE:
        require(after.AccumulatedDischarge >= 0 && after.Scale >= 0.0f && after.Scale < 16.0f);
        break;
    case TARNELL_MODE_SET_EMPTY:
        requireBytes(after, {0x10, 0x11, 0x26, 0x27});
        break;
    case TARNELL_MODE_SET_FULL:
        requireBytes(after, {0x10, 0x11, 0x1A, 0x1B, 0x26, 0x27});
        break;
    case TARNELL_MODE_LEARN:
        requireBytes(after, {0x13, 0x14, 0x15, 0x16, 0x26, 0x27, 0x28, 0x29});
        break;
    default:
        break;
    }
}

std::int32_t randomValue(FuzzedDataProvider &data)
{
    // Mostly device-like bytes, sometimes anything at all.
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return data.ConsumeIntegral<std::int32_t>();
    case 1:
        return data.ConsumeIntegral<std::int8_t>();
    default:
        return data.ConsumeIntegral<std::uint8_t>();
    }
}

TarnellRecord randomRecord(FuzzedDataProvider &data)
{
    TarnellRecord record{};
    for (int index = 0; index < TARNELL_RECORD_ELEMENTS; ++index) {
        setElement(record, index,
                   index == 9 ? data.ConsumeIntegral<std::int32_t>() : randomValue(data));
    }
    return record;
}

std::int32_t randomMode(FuzzedDataProvider &data)
{
    const int pick = data.ConsumeIntegralInRange(0, 7);
    if (pick <= TARNELL_MODE_LEARN) {
        return pick;
    }
    return pick == 5 ? data.ConsumeIntegral<std::int32_t>() : pick;
}

void pokeRecord(FuzzedDataProvider &data, TarnellRecord &record)
{
    const int pokes = data.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < pokes; ++i) {
        const int index = data.ConsumeIntegralInRange(1, TARNELL_RECORD_ELEMENTS - 1);
        setElement(record, index, randomValue(data));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    tarnell::FuelGauge gauge;
    TarnellRecord record = randomRecord(data);
    for (int step = 0; step < 32 && data.remaining_bytes() > 0; ++step) {
        record.Mode = randomMode(data);
        pokeRecord(data, record);
        const TarnellRecord before = record;
        const tarnell::GaugeState stateBefore = gauge.state();
        const std::int32_t result = gauge.call(record);
        require(result == TARNELL_DONE || result == TARNELL_NO_VOLTAGE ||
                result == TARNELL_REFUSED);
        if (result != TARNELL_DONE) {
            require(std::memcmp(&before, &record, sizeof record) == 0);
            require(gauge.state() == stateBefore);
            continue;
        }
        checkOutputs(record.Mode, before, record);
        if (gauge.state().configured()) {
            require(gauge.state().DivisorR >= 1 && gauge.state().DivisorR <= 0xFF);
        }
    }
    return 0;
}
