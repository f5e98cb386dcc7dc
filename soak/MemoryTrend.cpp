#include "MemoryTrend.h"

#include <algorithm>

void MemoryTrend::add(double seconds, std::int64_t kb)
{
    m_samples.push_back({seconds, kb});
}

std::int64_t MemoryTrend::firstKb() const
{
    return m_samples.empty() ? 0 : m_samples.front().kb;
}

std::int64_t MemoryTrend::lastKb() const
{
    return m_samples.empty() ? 0 : m_samples.back().kb;
}

std::int64_t MemoryTrend::peakKb() const
{
    std::int64_t peak = 0;
    for (const Sample &sample : m_samples)
        peak = std::max(peak, sample.kb);
    return peak;
}

double MemoryTrend::firstSeconds() const
{
    return m_samples.empty() ? 0 : m_samples.front().seconds;
}

double MemoryTrend::lastSeconds() const
{
    return m_samples.empty() ? 0 : m_samples.back().seconds;
}

double MemoryTrend::growthKbPerHour() const
{
    if (m_samples.size() < 2)
        return 0;
    double meanT = 0;
    double meanKb = 0;
    for (const Sample &sample : m_samples) {
        meanT += sample.seconds;
        meanKb += static_cast<double>(sample.kb);
    }
    meanT /= static_cast<double>(m_samples.size());
    meanKb /= static_cast<double>(m_samples.size());
    double covariance = 0;
    double variance = 0;
    for (const Sample &sample : m_samples) {
        const double dt = sample.seconds - meanT;
        covariance += dt * (static_cast<double>(sample.kb) - meanKb);
        variance += dt * dt;
    }
    return variance > 0 ? covariance / variance * 3600.0 : 0;
}
