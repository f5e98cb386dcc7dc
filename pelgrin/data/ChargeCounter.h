#pragma once

#include "ColumnMapping.h"

#include <cstdint>

// Turns the charge columns of an instrument's table into one counter that never restarts:
// the net charge put in since the first sample, in mAh, as our board's counter keeps it. A
// counter that restarts (each step, each cycle or each half cycle, as the instruments do)
// adds its new value from zero; with no charge column the current is integrated.
class ChargeCounter
{
public:
    explicit ChargeCounter(ColumnMapping::ChargeForm form) : m_form(form) {}

    // One sample: `first` and `second` the charge columns' values in mAh (second only for
    // ChargeAndDischarge), `key` the step or half cycle whose change restarts a per-step
    // counter. Returns the counter after it.
    double add(double seconds, double currentMa, double first, double second, std::int64_t key);

private:
    // The increase of a counter that may restart from zero.
    static double increase(double previous, double value, bool restarted);

    ColumnMapping::ChargeForm m_form;
    bool m_any = false;
    double m_net = 0.0;
    double m_seconds = 0.0;
    double m_currentMa = 0.0;
    double m_first = 0.0;
    double m_second = 0.0;
    std::int64_t m_key = 0;
};
