#pragma once

#include <string_view>

// Free end of a needle, in twips of its meter frame. Single precision, as the line
// controls of the meters take their coordinates.
struct NeedleEnd
{
    float X1 = 0.0f;
    float Y1 = 0.0f;
};

// Battery meter result for one measured voltage.
struct BatteryReading
{
    float fraction = 0.0f;
    bool overload = false;
};

// Where the needles point. Pure arithmetic, shared by the widgets and the tests.
namespace NeedleGeometry {

inline constexpr float Pi = 3.14159f;

// The four measurement meters share one geometry.
inline constexpr float MeterPivotX = 1006.0f;
inline constexpr float MeterPivotY = 1245.0f;
inline constexpr float MeterLength = 640.0f;

inline constexpr float BatteryPivotX = 1510.0f;
inline constexpr float BatteryPivotY = 1644.0f;
inline constexpr float BatteryLength = 994.0f;

// Above this the battery meter refuses the reading: it is not a voltmeter.
inline constexpr double BatteryOverloadVolts = 1.8;

// Half-circle sweep from the left end (f = 0) over the top to the right end (f = 1);
// below, above and NaN rest at the ends (NaN at the left).
NeedleEnd meterNeedleEnd(float fraction);

// Full scale of the voltage meter from the text of its right-hand scale label:
// 5 when the text reads as the number 5, otherwise 2.
float voltageFullScale(std::string_view highLabelText);

float voltFraction(double volts, float fullScale);
// The current meter shows the magnitude; the sign goes to its scale labels.
float currentFraction(double amps);
// A rated capacity of 0 means "not set": 2000 mAh is used instead.
float chargeFraction(float milliampHours, float ratedCapacity);
float tempFraction(double degreesCelsius);

// |sin(0.9 V)|^5.8 in double precision, kept in single precision.
float batteryCurve(double volts);
BatteryReading batteryReading(double volts);
// Mode line under the battery meter (UTF-8).
const char *batteryModeLine(bool overload);
NeedleEnd batteryNeedleEnd(float fraction);

} // namespace NeedleGeometry
