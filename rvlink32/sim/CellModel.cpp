/*
 * Models a battery cell whose current follows its mode: it integrates charge over simulated time,
 * derives voltage from the state of charge and gives temperature as a slow sine. Callers move the
 * model forward with advanceTo before reading chargeMah. voltage and currentMa depend only on the
 * charge reached and the time asked. In Test mode every query except temperature goes to the
 * TestCell built at construction, and the mode-driven integration is bypassed.
 */
#include "CellModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace rvsim {

namespace {

// One charge and discharge cycle lasts 240 s + 300 s = 540 s.
constexpr double CyclePeriod = CellModel::ChargeSeconds + CellModel::DischargeSeconds;
constexpr double InternalResistanceOhm = 0.3;
constexpr double TemperatureSwingC = 0.6;
constexpr double TemperaturePeriodSeconds = 1800.0;

} // namespace

CellModel::CellModel(const CellSettings &settings, double startTime)
    : m_settings(settings), m_start(startTime), m_time(startTime),
      m_chargeMah(std::clamp(settings.chargePercent, 0.0, 100.0) / 100.0 * CapacityMah)
{
    if (settings.mode == CellMode::Test)
        m_test.emplace(settings.test, settings.chargePercent, startTime);
}

double CellModel::currentMa(double t) const
{
    if (m_test)
        return m_test->currentMa();
    switch (m_settings.mode) {
    case CellMode::Cycle: {
        // Example: 600 s after start the position is 600 mod 540 = 60 s, inside the charge phase,
        // so the current is 250 mA.
        const double position = std::fmod(std::max(0.0, t - m_start), CyclePeriod);
        return position < ChargeSeconds ? ChargeCurrentMa : DischargeCurrentMa;
    }
    case CellMode::Charge:
        return ChargeCurrentMa;
    case CellMode::Discharge:
        return DischargeCurrentMa;
    case CellMode::Rest:
        return 0.0;
    case CellMode::Fixed:
        return m_settings.fixedCurrentMa;
    case CellMode::Test:
        break;
    }
    return 0.0;
}

double CellModel::nextChange(double t) const
{
    if (m_test)
        return std::max(t, m_test->nextChange());
    if (m_settings.mode != CellMode::Cycle)
        return std::numeric_limits<double>::infinity();
    // Example: 300 s after start the cycle began at 0 and the discharge switch at 240 s has
    // passed, so the next change is at 540 s.
    const double cycleStart =
        m_start + std::floor(std::max(0.0, t - m_start) / CyclePeriod) * CyclePeriod;
    const double switchToDischarge = cycleStart + ChargeSeconds;
    return switchToDischarge > t ? switchToDischarge : cycleStart + CyclePeriod;
}

void CellModel::advanceTo(double t)
{
    if (!std::isfinite(t))
        return;
    if (m_test) {
        m_test->advanceTo(t);
        m_time = std::max(m_time, t);
        return;
    }
    // Skips any stretch older than the catch-up limit, so a huge clock jump costs a bounded number
    // of steps.
    m_time = std::max(m_time, t - MaxCatchUpSeconds);
    while (m_time < t) {
        double end = std::min(t, nextChange(m_time));
        // If rounding leaves no forward step, the rest is finished in one piece so the loop always
        // ends.
        if (!(end > m_time))
            end = t;
        // Sampling at the middle of the segment avoids picking up the next phase's current exactly
        // at a switch time; 250 mA for 240 s adds about 16.7 mAh.
        const double current = currentMa(0.5 * (m_time + end));
        m_chargeMah += current * (end - m_time) / 3600.0;
        m_chargeMah = std::clamp(m_chargeMah, 0.0, CapacityMah);
        m_time = end;
    }
}

double CellModel::voltage(double t) const
{
    if (m_test)
        return m_test->voltage();
    const double soc = m_chargeMah / CapacityMah;
    double open = 1.08 + 0.22 * soc;
    // The steep ends of a NiMH curve: a rise when nearly full, a drop when nearly empty.
    if (soc > 0.9)
        open += 0.06 * (soc - 0.9) / 0.1;
    if (soc < 0.1)
        open -= 0.06 * (0.1 - soc) / 0.1;
    // Charging raises and discharging lowers the terminal voltage through 0.3 Ω: at 50 % charge
    // and 250 mA the result is 1.19 + 0.075 = 1.265 V.
    const double loaded = open + currentMa(t) / 1000.0 * InternalResistanceOhm;
    return std::clamp(loaded, 1.0, 1.45);
}

double CellModel::temperatureC(double t) const
{
    const double phase = 2.0 * std::numbers::pi * (t - m_start) / TemperaturePeriodSeconds;
    return m_settings.baseTemperatureC + TemperatureSwingC * std::sin(phase);
}

} // namespace rvsim
