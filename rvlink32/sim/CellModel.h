#pragma once

#include "TestCell.h"

#include <optional>

namespace rvsim {

enum class CellMode
{
    Cycle,     // charging and discharging in turns
    Charge,    // charging all the time
    Discharge, // discharging all the time
    Rest,      // no current
    Fixed,     // a constant current chosen by the scenario
    Test       // a capacity test: charge until full, rest, discharge to the cutoff, rest
};

struct CellSettings
{
    CellMode mode = CellMode::Cycle;
    double chargePercent = 50.0;
    double fixedCurrentMa = 0.0;
    double baseTemperatureC = 24.0;
    TestCellSettings test;
};

// A 1.2 V NiMH cell on the board: its current, state of charge, voltage and temperature.
class CellModel
{
public:
    static constexpr double CapacityMah = 520.0;
    static constexpr double ChargeCurrentMa = 250.0;
    static constexpr double DischargeCurrentMa = -200.0;
    static constexpr double ChargeSeconds = 240.0;
    static constexpr double DischargeSeconds = 300.0;
    // A longer jump of the clock integrates only its last stretch of this length.
    static constexpr double MaxCatchUpSeconds = 30.0 * 24.0 * 3600.0;

    CellModel(const CellSettings &settings, double startTime);

    // The current is constant between changes; nextChange is the first change after t. The
    // test cell's changes depend on its state: ask for t at or after the last advanceTo.
    double currentMa(double t) const;
    double nextChange(double t) const;

    void advanceTo(double t);
    double chargeMah() const { return m_test ? m_test->chargeMah() : m_chargeMah; }
    double voltage(double t) const;
    double temperatureC(double t) const;

private:
    CellSettings m_settings;
    double m_start;
    double m_time;
    double m_chargeMah;
    std::optional<TestCell> m_test;
};

} // namespace rvsim
