#pragma once

#include "CurveAnalysis.h"

#include <QStringList>

// What the curves left out or changed, one sentence each, for the viewer and pelgrin-data
// alike: a bin widened to the reading's step, constant-voltage tails and rests left out,
// gaps the curves stop at, cycles without the phase.
class CurveNotes
{
public:
    static QStringList of(const CurveAnalysis::Result &result, const CurveSettings &settings);
};
