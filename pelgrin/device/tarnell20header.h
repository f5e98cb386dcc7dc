#pragma once

#include <array>
#include <cstdint>

// The program's declaration of the fuel-gauge library tarnell2_1 and its one export,
// Tarnell. The program loads the library by file name at run time and resolves the
// function by name (GaugeLibrary).
namespace tarnell20header {

inline constexpr char LibraryFile[] = "tarnell2_1";
inline constexpr char FunctionName[] = "Tarnell";

inline constexpr std::int32_t ModeCompute = 0;
inline constexpr std::int32_t ModeConfigure = 1;
inline constexpr std::int32_t ModeSetEmpty = 2;
inline constexpr std::int32_t ModeSetFull = 3;
inline constexpr std::int32_t ModeLearn = 4;

inline constexpr std::int32_t ResultDone = 0;
// The voltage register's high byte has bit 7 set; nothing was changed.
inline constexpr std::int32_t ResultNoVoltage = 1;
// Refused (not configured yet, Scale 0, or results beyond 32 bits); nothing was changed.
inline constexpr std::int32_t ResultRefused = 2;

inline constexpr int DeviceBytes = 64;

// 74 elements of 32 bits; Scale is a single-precision float. Device[a] holds the byte
// at device address a.
struct TarnellRecord
{
    std::int32_t Mode = 0;
    std::int32_t EnergyC = 0;
    std::int32_t EnergyB = 0;
    std::int32_t PercentC = 0;
    std::int32_t PercentB = 0;
    std::int32_t RemainingC = 0;
    std::int32_t RemainingB = 0;
    std::int32_t AccumulatedDischarge = 0;
    std::int32_t CurveValue = 0;
    float Scale = 0.0f;
    std::array<std::int32_t, DeviceBytes> Device{};
};
static_assert(sizeof(TarnellRecord) == 74 * 4, "the library reads 74 elements of 4 bytes");

#if defined(_WIN32) && !defined(_WIN64)
#define TARNELL20_STDCALL __stdcall
#else
#define TARNELL20_STDCALL
#endif

using TarnellFunction = std::int32_t(TARNELL20_STDCALL *)(TarnellRecord *record);

} // namespace tarnell20header
