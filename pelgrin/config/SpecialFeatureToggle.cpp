#include "SpecialFeatureToggle.h"

#include "DeviceMap.h"
#include "Read_Write.h"

bool ToggleSpecialFeatureBit(DeviceState &state, VemlinkBus &bus, std::uint8_t mask)
{
    state.WriteBuffer(DeviceMap::SpecialFeatureAddress) = state.RegSpecialFeature ^ mask;
    return Read_Write::WriteMemory(state, bus, DeviceMap::SpecialFeatureAddress, 1);
}
