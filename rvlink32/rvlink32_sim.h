/*
 * rvlink32_sim.h: controls of the simulated bus behind librvlink32, for tests and tools.
 *
 * Error texts are copied into `error` (at most errorSize bytes, always NUL-terminated when
 * errorSize > 0); `error` may be NULL.
 */
#ifndef RVLINK32_SIM_H
#define RVLINK32_SIM_H

#include "rvlink32.h"

#ifdef __cplusplus
extern "C" {
#endif

/* manual != 0: time stands still until RvSimAdvanceClock moves it. 0: the steady clock
   times the scenario's speed factor. Simulated time continues from where it was. */
RVLINK32_API int32_t RVLINK32_CALL RvSimSetManualClock(int32_t manual);
/* Moves a manual clock forward; 1 done, 0 when the clock is not manual or the step < 0. */
RVLINK32_API int32_t RVLINK32_CALL RvSimAdvanceClock(int64_t milliseconds);
/* Simulated time in milliseconds. */
RVLINK32_API int64_t RVLINK32_CALL RvSimClockMilliseconds(void);

/* Replaces every bus by the scenario in `text` (NULL or empty: the default bus); `name`
   names it in error texts. 1 loaded; 0 malformed: the error text says where, and every
   port then answers as if no adapter were there. Open handles stay valid. */
RVLINK32_API int32_t RVLINK32_CALL RvSimLoadScenarioText(const char *text, const char *name,
                                                         char *error, int32_t errorSize);
/* As RvSimLoadScenarioText with the text of a file (NULL path: the default bus). */
RVLINK32_API int32_t RVLINK32_CALL RvSimLoadScenarioFile(const char *path, char *error,
                                                         int32_t errorSize);
/* Loads what RVLINK32_SCENARIO names, as at library start; errors also go to stderr. */
RVLINK32_API int32_t RVLINK32_CALL RvSimReloadFromEnvironment(char *error, int32_t errorSize);

/* Switches every board off and on: registers and shadow RAM fresh, EEPROM kept. */
RVLINK32_API int32_t RVLINK32_CALL RvSimPowerCycle(void);

#ifdef __cplusplus
}
#endif

#endif /* RVLINK32_SIM_H */
