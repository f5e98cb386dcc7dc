#pragma once

#include <array>
#include <vector>

enum class ZoneColour
{
    Red,
    Yellow,
    Green,
};

// The three rings of the battery check face, outermost first.
enum class BatteryRing
{
    Rechargeable, // 1.2 V nickel-metal hydride under load
    DryCell,      // 1.5 V alkaline under load
    ButtonCell,   // 1.5 V / 3.0 V button and coin cells: the dry-cell zones
};

struct BatteryZone
{
    double fromVolts = 0.0;
    double toVolts = 0.0;
    ZoneColour colour = ZoneColour::Red;
    // The zone's span on the face, through the battery curve.
    double fromFraction = 0.0;
    double toFraction = 0.0;
};

// Voltage zones of each ring of the battery check meter, placed on the face through the
// same curve that drives the needle, so a zone lies where the needle points for it.
class BatteryZones
{
public:
    static std::vector<BatteryZone> zones(BatteryRing ring);
    // Zone colour under a needle fraction on a ring.
    static ZoneColour colourAt(BatteryRing ring, double fraction);
    // Voltages printed along the face.
    static std::vector<double> labelledVolts();
    static constexpr std::array<BatteryRing, 3> rings = {
        BatteryRing::Rechargeable, BatteryRing::DryCell, BatteryRing::ButtonCell};
};
