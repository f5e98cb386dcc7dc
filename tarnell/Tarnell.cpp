#include "FuelGauge.h"
#include "tarnell2_1.h"

namespace {

// The library's tables live once per process and start at zero; that is its contract.
constinit tarnell::FuelGauge processGauge;

} // namespace

extern "C" TARNELL_API std::int32_t TARNELL_CALL Tarnell(TarnellRecord *record)
{
    if (record == nullptr) {
        return TARNELL_REFUSED;
    }
    return processGauge.call(*record);
}
