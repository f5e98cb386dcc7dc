#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The adapter library's operations as the adapter object calls them. The program binds
// the real library at run time (AdapterLibrary); tests substitute scripted adapters.
class AdapterApi
{
public:
    virtual ~AdapterApi() = default;

    // Binds the library if that has not happened yet. False when it cannot be loaded or
    // lacks an operation; loadError() then says why.
    virtual bool ensureLoaded() = 0;
    virtual QString loadError() const = 0;
    virtual QString libraryName() const = 0;

    virtual std::int32_t RvExtendedStartSession(std::int16_t portNum, std::int16_t portType,
                                                std::int32_t options) = 0;
    virtual std::int16_t RvSetup(std::int32_t handle) = 0;
    virtual std::int16_t RvEndSession(std::int32_t handle) = 0;
    virtual std::int16_t RvTouchReset(std::int32_t handle) = 0;
    virtual std::int16_t RvTouchByte(std::int32_t handle, std::int16_t outByte) = 0;
    virtual std::int16_t RvVemlinkCom(std::int32_t handle, std::int16_t operation,
                                      std::int16_t speed) = 0;
    virtual std::int16_t RvVemlinkLevel(std::int32_t handle, std::int16_t operation,
                                        std::int16_t newLevel, std::int16_t primeFor) = 0;
    virtual std::int16_t RvFirst(std::int32_t handle, std::int32_t state) = 0;
    virtual std::int16_t RvNext(std::int32_t handle, std::int32_t state) = 0;
    virtual std::int16_t RvFirstAlarm(std::int32_t handle, std::int32_t state) = 0;
    virtual std::int16_t RvNextAlarm(std::int32_t handle, std::int32_t state) = 0;
    virtual std::int16_t RvRom(std::int32_t handle, std::int32_t state,
                               std::array<std::int16_t, 8> &rom) = 0;
    virtual std::int16_t RvAccess(std::int32_t handle, std::int32_t state) = 0;
    virtual std::int16_t RvProgramPulse(std::int32_t handle) = 0;
};
