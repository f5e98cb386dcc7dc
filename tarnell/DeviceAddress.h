/*
 * Names the indices into TarnellRecord::Device that the modes read and write; each must stay below
 * TARNELL_DEVICE_BYTES, or DeviceImage aborts.
 */
#pragma once

// Addresses in the device memory image (TarnellRecord::Device) that the gauge uses.
namespace tarnell::address {

inline constexpr int VoltageHigh = 0x0C;
inline constexpr int ChargeHigh = 0x10;
inline constexpr int LevelOut = 0x12;
inline constexpr int ChargeOutHigh = 0x13;
inline constexpr int LevelAOutHigh = 0x15;
inline constexpr int TemperatureHigh = 0x18;
inline constexpr int CurveHOut = 0x1A;
inline constexpr int CurveGOut = 0x1B;
// FullLevelHigh shares 0x1A and 0x1B with CurveHOut and CurveGOut; mode 3 writes the pair and mode
// 0 writes the two single bytes.
inline constexpr int FullLevelHigh = 0x1A;
inline constexpr int EmptyLevelOut = 0x1C;
inline constexpr int TableAHigh = 0x20;
inline constexpr int TableASteps = 0x22;
inline constexpr int DischargeHigh = 0x26;
inline constexpr int ScaleHigh = 0x28;
inline constexpr int CurveGPoints = 0x2A;
inline constexpr int CurveHPoints = 0x2D;
inline constexpr int ThresholdJ = 0x32;
inline constexpr int SenseResistor = 0x34;
inline constexpr int TableBSteps = 0x37;
inline constexpr int TableCSteps = 0x3B;
inline constexpr int TableCTop = 0x3F;

} // namespace tarnell::address
