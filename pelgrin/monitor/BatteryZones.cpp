#include "BatteryZones.h"

#include "NeedleGeometry.h"

namespace {

// Loaded nickel-metal hydride: 1.0 V is the usual end-of-discharge voltage, and a
// charged cell holds its 1.2 V plateau under load.
constexpr double NiMHRedBelow = 1.0;
constexpr double NiMHGreenFrom = 1.2;
// Loaded alkaline: above 1.3 V the cell is fresh, below 1.1 V most devices stop.
constexpr double AlkalineRedBelow = 1.1;
constexpr double AlkalineGreenFrom = 1.3;

// Anything above full deflection (1.7453 V) still lies at the right end.
constexpr double TopVolts = NeedleGeometry::BatteryOverloadVolts;

BatteryZone zone(double fromVolts, double toVolts, ZoneColour colour)
{
    BatteryZone z;
    z.fromVolts = fromVolts;
    z.toVolts = toVolts;
    z.colour = colour;
    z.fromFraction = NeedleGeometry::batteryCurve(fromVolts);
    // The curve turns back down past full deflection: the last zone ends at the stop.
    z.toFraction = toVolts >= TopVolts ? 1.0 : NeedleGeometry::batteryCurve(toVolts);
    return z;
}

std::vector<BatteryZone> threeZones(double redBelow, double greenFrom)
{
    return {zone(0.0, redBelow, ZoneColour::Red), zone(redBelow, greenFrom, ZoneColour::Yellow),
            zone(greenFrom, TopVolts, ZoneColour::Green)};
}

} // namespace

std::vector<BatteryZone> BatteryZones::zones(BatteryRing ring)
{
    if (ring == BatteryRing::Rechargeable) {
        return threeZones(NiMHRedBelow, NiMHGreenFrom);
    }
    return threeZones(AlkalineRedBelow, AlkalineGreenFrom);
}

ZoneColour BatteryZones::colourAt(BatteryRing ring, double fraction)
{
    for (const BatteryZone &z : zones(ring)) {
        if (fraction < z.toFraction) {
            return z.colour;
        }
    }
    return ZoneColour::Green;
}

std::vector<double> BatteryZones::labelledVolts()
{
    return {0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6};
}
