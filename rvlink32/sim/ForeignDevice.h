#pragma once

#include "Device.h"

namespace rvsim {

// A device of another family: it answers resets, ROM commands and searches, and ignores
// every function command.
class ForeignDevice : public Device
{
public:
    using Device::Device;

protected:
    void beginFunction() override {}
    std::uint8_t functionTouch(std::uint8_t) override { return 0xFF; }
};

} // namespace rvsim
