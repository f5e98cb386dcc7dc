// Ten alarms of every kind over a few million noisy samples of a cell cycling through
// charge and discharge: the time per sample. Goal: under 5 µs with ten alarms.
#include "AlarmEngine.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

AlarmCondition condition(const char *text, double hold)
{
    // The text is parsed first and the hold is set on the result afterwards, so the hold passed
    // here replaces whatever the parse gave.
    AlarmCondition parsed = *AlarmCondition::parse(QString::fromLatin1(text));
    parsed.holdSeconds = hold;
    return parsed;
}

} // namespace

int main()
{
    constexpr int Samples = 5'000'000;
    const std::vector<AlarmCondition> alarms{
        condition("voltage<1.0", 5),    condition("voltage>1.45", 5),
        condition("current<-900", 5),   condition("current>900", 2),
        condition("temperature>45", 5), condition("temperature<5", 5),
        condition("accumulated<0", 5),  condition("phase-charge>1800", 0),
        condition("elapsed>86400", 0),  condition("phase-ended", 0)};
    AlarmEngine engine(alarms);

    // Samples made up front, so only the evaluation is timed.
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 0.004);
    // A thousand samples are reused cyclically; at 0.0063 radians each they span 6.3 radians, just
    // over one sine period, so wrapping back to sample 0 causes only a small jump.
    std::vector<AlarmSample> samples(1000);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double phase = std::sin(static_cast<double>(i) * 0.0063);
        AlarmSample &sample = samples[i];
        sample.voltage = 1.2 + 0.25 * phase + noise(random);
        sample.current = 1000.0 * phase;
        sample.temperature = 25.0 + 21.0 * phase;
        sample.accumulatedCharge = 900.0 * phase;
        sample.phaseCharge = 1000.0 + 900.0 * phase;
        // True at indices 0 and 500, so the phase ends twice per pass through the thousand
        // samples.
        sample.phaseEnded = i % 500 == 0;
    }

    std::size_t fired = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Samples; ++i) {
        // Each copy gets a fresh time of 1 ms per step, so time keeps rising across wraps and
        // reaches 5000 s after the five million samples.
        AlarmSample sample = samples[static_cast<std::size_t>(i) % samples.size()];
        sample.seconds = i * 0.001;
        sample.recordingElapsed = sample.seconds;
        // Counts every alarm returned for every sample, so one alarm that stays active is counted
        // once per sample.
        fired += engine.evaluate(sample).size();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("alarm evaluation: %d samples, %zu alarms, %zu fired\n", Samples, alarms.size(),
                fired);
    std::printf("  %.1f ns per sample (goal: under 5000 ns)\n", seconds / Samples * 1e9);
    return 0;
}
