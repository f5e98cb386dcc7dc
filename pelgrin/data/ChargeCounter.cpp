/*
 * Keeps one net charge in mAh across samples. Each call to add compares the sample with the
 * previous one it stored (time, current, both counter values and key) and adds the change that the
 * charge form implies. Samples must come in order, because every form except Net depends on the
 * previous sample.
 */
#include "ChargeCounter.h"

#include <cmath>

double ChargeCounter::increase(double previous, double value, bool restarted)
{
    // A counter of magnitudes only grows: a smaller value began again from zero.
    if (restarted || value < previous)
        return value;
    return value - previous;
}

double ChargeCounter::add(double seconds, double currentMa, double first, double second,
                          std::int64_t key)
{
    using Form = ColumnMapping::ChargeForm;
    // Only a change of key after the first sample is a restart; PerStep and SignedPerStep use it,
    // and ChargeAndDischarge relies on value < previous instead.
    const bool restarted = m_any && key != m_key;
    switch (m_form) {
    case Form::None:
        if (m_any)
            m_net += 0.5 * (m_currentMa + currentMa) * (seconds - m_seconds) / 3600.0;
        break;
    case Form::Net:
        m_net = first;
        break;
    case Form::ChargeAndDischarge:
        if (!m_any)
            m_net = first - second;
        else
            m_net += increase(m_first, first, false) - increase(m_second, second, false);
        break;
    case Form::PerStep: {
        const double magnitude = std::fabs(first);
        // Example: 40 then 45 adds 5; 40 then 3 is a restart and adds 3. The sign comes from the
        // current.
        const double step = m_any ? increase(std::fabs(m_first), magnitude, restarted) : magnitude;
        m_net += currentMa < 0.0 ? -step : step;
        break;
    }
    case Form::SignedPerStep:
        // After a restart the counter began at zero, so its value is itself the change.
        m_net += (!m_any || restarted) ? first : first - m_first;
        break;
    }
    m_any = true;
    m_seconds = seconds;
    m_currentMa = currentMa;
    m_first = first;
    m_second = second;
    m_key = key;
    return m_net;
}
