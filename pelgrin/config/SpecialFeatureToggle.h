#pragma once

#include "DeviceState.h"
#include "VemlinkBus.h"

#include <cstdint>

// Flips one bit of the special feature register copy of the last full refresh and writes the
// result to the register. Nothing is read back: the next full refresh shows the new state.
// Returns false when no device answered.
bool ToggleSpecialFeatureBit(DeviceState &state, VemlinkBus &bus, std::uint8_t mask);
