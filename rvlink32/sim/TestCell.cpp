#include "TestCell.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rvsim {

namespace {

constexpr double SecondsPerHour = 3600.0;
constexpr double MilliampMilliohmPerVolt = 1.0e6;
// Changes closer than this to the present are due now: rounding must not stall the cell.
constexpr double DueWithinSeconds = 1.0e-9;

} // namespace

TestCell::TestCell(const TestCellSettings &settings, double chargePercent, double startTime)
    : m_settings(settings), m_time(startTime), m_stageStart(startTime),
      m_capacityMah(settings.capacityMah),
      m_chargeMah(std::clamp(chargePercent, 0.0, 100.0) / 100.0 * settings.capacityMah)
{
}

double TestCell::openCircuitVolts(double stateOfCharge)
{
    const double soc = std::clamp(stateOfCharge, 0.0, 1.0);
    // A gentle slope with the end-of-charge rise and the knee of an empty cell.
    return 1.22 + 0.10 * soc + 0.08 * std::exp((soc - 1.0) / 0.02) - 0.35 * std::exp(-soc / 0.004);
}

double TestCell::currentMa() const
{
    switch (m_stage) {
    case Stage::Charge:
        return m_settings.chargeCurrentMa;
    case Stage::Discharge:
        return -m_settings.dischargeCurrentMa;
    case Stage::RestFull:
    case Stage::RestEmpty:
        return 0.0;
    }
    return 0.0;
}

double TestCell::voltage() const
{
    return openCircuitVolts(m_chargeMah / m_capacityMah) +
           currentMa() * m_settings.resistanceMilliohm / MilliampMilliohmPerVolt;
}

double TestCell::emptyAt() const
{
    const double drop =
        m_settings.dischargeCurrentMa * m_settings.resistanceMilliohm / MilliampMilliohmPerVolt;
    if (openCircuitVolts(1.0) - drop <= m_settings.cutoffVolts)
        return 1.0;
    if (openCircuitVolts(0.0) - drop >= m_settings.cutoffVolts)
        return 0.0;
    double low = 0.0;
    double high = 1.0;
    for (int i = 0; i < 60; ++i) {
        const double middle = 0.5 * (low + high);
        (openCircuitVolts(middle) - drop > m_settings.cutoffVolts ? high : low) = middle;
    }
    return high;
}

double TestCell::nextChange() const
{
    switch (m_stage) {
    case Stage::Charge:
        return m_time + std::max(0.0, m_capacityMah - m_chargeMah) / m_settings.chargeCurrentMa *
                            SecondsPerHour;
    case Stage::Discharge:
        return m_time + std::max(0.0, m_chargeMah - emptyAt() * m_capacityMah) /
                            m_settings.dischargeCurrentMa * SecondsPerHour;
    case Stage::RestFull:
    case Stage::RestEmpty:
        return m_stageStart + m_settings.restSeconds;
    }
    return std::numeric_limits<double>::infinity();
}

void TestCell::nextStage()
{
    m_stageStart = m_time;
    switch (m_stage) {
    case Stage::Charge:
        m_chargeMah = m_capacityMah;
        m_stage = Stage::RestFull;
        break;
    case Stage::RestFull:
        m_stage = Stage::Discharge;
        break;
    case Stage::Discharge:
        m_chargeMah = emptyAt() * m_capacityMah;
        m_stage = Stage::RestEmpty;
        break;
    case Stage::RestEmpty:
        // The cell ages by a cycle: the same charge is a larger part of a smaller capacity.
        m_capacityMah *= 1.0 - m_settings.fadePercent / 100.0;
        m_chargeMah = std::min(m_chargeMah, m_capacityMah);
        m_stage = Stage::Charge;
        break;
    }
}

void TestCell::advanceTo(double t)
{
    // Settings under which no stage takes any time (a cutoff above the full cell's voltage and
    // no rest) would change stages forever at one instant: after a full turn the cell stays.
    int changesHere = 0;
    while (true) {
        const double change = nextChange();
        if (change <= m_time + DueWithinSeconds && changesHere < 4) {
            nextStage();
            ++changesHere;
            continue;
        }
        if (!(m_time < t))
            return;
        if (!(change > m_time + DueWithinSeconds)) {
            m_time = t;
            return;
        }
        changesHere = 0;
        const double end = std::min(t, change);
        m_chargeMah += currentMa() * (end - m_time) / SecondsPerHour;
        m_chargeMah = std::clamp(m_chargeMah, 0.0, m_capacityMah);
        m_time = end;
    }
}

} // namespace rvsim
