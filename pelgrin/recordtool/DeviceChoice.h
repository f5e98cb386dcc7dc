#pragma once

#include "RomList.h"

#include <QString>

struct DeviceState;

// Which battery monitor a recording reads: --device as a number in the order found, as a ROM,
// or, without it, the first monitor found, as the window selects it after its search.
namespace DeviceChoice {

// Fills DeviceROMIndex from the found list and sets SelectedDevice. False, with the reason in
// `problem`, when no monitor is on the bus or none matches the choice.
bool Select(const RomList &found, const QString &choice, DeviceState &state, QString *problem);

} // namespace DeviceChoice
