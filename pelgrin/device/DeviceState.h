#pragma once

// Placeholder until the register model lands.
struct DeviceState
{
};
