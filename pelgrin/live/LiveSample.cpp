/*
 * Converts a live sample into the analysis's Sample, using the live seconds rather than the time
 * of day.
 */
#include "LiveSample.h"

Sample LiveSample::analysisSample() const
{
    Sample sample;
    sample.seconds = seconds;
    sample.voltage = values.voltage;
    sample.currentMa = values.currentMa;
    sample.temperatureC = values.temperatureC;
    sample.chargeMah = values.chargeMah;
    return sample;
}
