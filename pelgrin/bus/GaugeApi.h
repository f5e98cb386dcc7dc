#pragma once

#include "tarnell20header.h"

#include <QString>

#include <cstdint>

// The fuel-gauge library as the program uses it: bound at the first call, then one function.
// The program loads the real library; tests may put their own behind this seam.
class GaugeApi
{
public:
    virtual ~GaugeApi() = default;

    // Binds the library if it is not yet bound; false when it cannot be.
    virtual bool ensureLoaded() = 0;
    // Why the last binding failed, naming the places tried; empty once bound.
    virtual QString loadError() const = 0;
    // Runs the library's Tarnell on the record. Only called once ensureLoaded() said true.
    virtual std::int32_t Tarnell(tarnell20header::TarnellRecord &record) = 0;
};
