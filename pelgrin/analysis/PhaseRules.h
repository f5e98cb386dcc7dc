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
    // The usual time between samples; a step longer than GapFactor times it is a gap that is
    // never integrated across. 0: only segment starts and time running backwards are gaps.
    double usualIntervalSeconds = 0.0;
    static constexpr double GapFactor = 10.0;

    // A step of the current between two samples this close gives a resistance.
    double resistanceStepMa = 50.0;
    double resistanceWithinSeconds = 5.0;
};
