#pragma once

// One peak of a derivative curve (dQ/dV: centre in V, height in mAh/V, area in mAh, width in
// V), and the track that follows it from cycle to cycle.
struct CurvePeak
{
    double centre = 0.0;
    double height = 0.0;
    // The integral from the valley before the peak to the valley after it (the curve's ends
    // for the outer peaks): the peaks of a curve share its whole area.
    double area = 0.0;
    // Full width at half maximum; measured to a valley where the curve does not fall to half
    // before it.
    double width = 0.0;
    // The same number for the peak that continues it in the next cycle; from 1, 0 before
    // the peaks were followed.
    int track = 0;
};
