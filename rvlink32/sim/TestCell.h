#pragma once

namespace rvsim {

struct TestCellSettings
{
    double capacityMah = 2000.0;
    double chargeCurrentMa = 1000.0;
    double dischargeCurrentMa = 1000.0;
    double cutoffVolts = 1.0;
    double restSeconds = 600.0;
    double fadePercent = 0.0;
    double resistanceMilliohm = 50.0;
};

// A cell on a capacity tester: charged at a constant current until full, rested, discharged
// until its voltage under load reaches the cutoff, rested, and again; each cycle holds a
// little less than the one before. Its voltage is the open-circuit voltage of a NiMH cell
// (a steep knee when empty, a peak when full) plus the current times the resistance.
class TestCell
{
public:
    enum class Stage
    {
        Charge,
        RestFull,
        Discharge,
        RestEmpty
    };

    TestCell(const TestCellSettings &settings, double chargePercent, double startTime);

    double currentMa() const;
    // When the stage changes next, as seen from the present state.
    double nextChange() const;
    void advanceTo(double t);

    double chargeMah() const { return m_chargeMah; }
    double capacityMah() const { return m_capacityMah; }
    double voltage() const;
    Stage stage() const { return m_stage; }

    static double openCircuitVolts(double stateOfCharge);

private:
    void nextStage();
    // The state of charge at which the loaded voltage reaches the cutoff.
    double emptyAt() const;

    TestCellSettings m_settings;
    Stage m_stage = Stage::Charge;
    double m_time;
    double m_stageStart;
    double m_capacityMah;
    double m_chargeMah;
};

} // namespace rvsim
