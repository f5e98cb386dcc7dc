#pragma once

#include "PackInfo.h"

#include <QString>

#include <optional>

class Prompts;
class QWidget;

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

// The shortest decimal text with up to seven significant digits: 520 -> "520", 1.8 -> "1.8",
// 3.4e38 -> "3.4E+38" (the exponent form when it is the shorter one).
QString SettingText(float value);

// Asks where to save the pack information and replaces that file whole. Nothing is written
// when the user cancels, when a text holds a character Shift_JIS lacks (the field is named)
// or when the file cannot be written (the old file stays as it was); false then.
bool SavePackInfo(const PackInfo &info, Prompts &prompts, QWidget *owner);

// Asks which pack information file to load and reads its last record. Nothing when the user
// cancels or the file was refused; every refusal has been shown.
std::optional<PackInfo> LoadPackInfo(Prompts &prompts, QWidget *owner);

} // namespace MenuKIV
