#pragma once

#include <QString>

// The two program settings kept between runs in the per-user settings store
// (application "KIV", section "Settings").
struct KivSettings
{
    float RatedCapacity = 0.0f; // milliampere-hours; 0 makes the charge meter span 2000
    float StandardPower = 0.0f;
};

namespace MenuKIV {

// A missing key gives its default ("520", "1.8"); a stored text is read by its leading
// number, so "1.8V" gives 1.8 and a text without one gives 0.
KivSettings LoadSettings();
void SaveSettings(const KivSettings &settings);

// The shortest decimal text with up to seven significant digits: 520 -> "520", 1.8 -> "1.8".
QString SettingText(float value);

} // namespace MenuKIV
