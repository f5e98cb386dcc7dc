#pragma once

// What splits a recording into phases. The viewer lets the user adjust the threshold and
// the minimum duration; the live tracker takes the sampling interval it records at.
struct PhaseRules
{
    // A sample charges above +threshold, discharges below -threshold, else rests.
    double thresholdMa = 5.0;
    // A run of one state shorter than this (in seconds and in samples) is noise or a short
    // pulse and belongs to the phase around it.
    double minimumSeconds = 30.0;
    int minimumSamples = 3;
    // The time between samples before any step has been seen (0: unknown). From then on the
    // usual interval is the recording's own, taken from the steps around each step, so a
    // recording whose interval changes keeps every step. A step longer than GapFactor times
    // the steps around it is a gap only when the counter does not account for it either.
    double usualIntervalSeconds = 0.0;
    static constexpr double GapFactor = 10.0;

    // One step of the accumulated current register: 0.00625 mAh x ohm over the sense
    // resistor, 0.25 mAh across the board's 25 mOhm. A smaller step seen in the recording
    // (a larger resistor) replaces it.
    double counterStepMah = 0.25;
    // The display shows 2000 mAh for 6490 mAh and more: while the counter stands there, the
    // current's integral is the charge.
    static constexpr double CounterFullScaleMah = 2000.0;

    // A step of the current between two samples this close gives a resistance.
    double resistanceStepMa = 50.0;
    double resistanceWithinSeconds = 5.0;
};
