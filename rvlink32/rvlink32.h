/*
 * rvlink32.h: the bus adapter library.
 *
 * The program binds these functions by name at run time. Every argument is an integer
 * passed by value, except the ROM buffer of RvRom. A handle is the 32-bit value returned
 * by RvExtendedStartSession; `state` is always 0. Other results are 16-bit signed.
 */
#ifndef RVLINK32_H
#define RVLINK32_H

#include <stdint.h>

#if defined(_WIN32)
#if defined(RVLINK32_BUILD)
#define RVLINK32_API __declspec(dllexport)
#else
#define RVLINK32_API __declspec(dllimport)
#endif
#if defined(_WIN64)
#define RVLINK32_CALL
#else
#define RVLINK32_CALL __stdcall
#endif
#else
#define RVLINK32_API __attribute__((visibility("default")))
#define RVLINK32_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Port types. */
#define RV_PORT_SERIAL 5
#define RV_PORT_USB 6

/* RvSetup results. */
#define RV_SETUP_NO_CONNECTION 0
#define RV_SETUP_READY 1
#define RV_SETUP_SHORTED 2

/* RvTouchReset results. */
#define RV_RESET_NO_DEVICE 0
#define RV_RESET_PRESENCE 1
#define RV_RESET_ALARMING_PRESENCE 2
#define RV_RESET_SHORTED 3

/* Negative results of this library. A failed RvTouchByte answers RV_ERROR_BAD_HANDLE,
   whose low 8 bits read 0xFF like a silent bus. */
#define RV_ERROR_BAD_HANDLE (-1)
#define RV_ERROR_NO_ADAPTER (-2)
#define RV_ERROR_BAD_ARGUMENT (-3)

/* RvVemlinkCom operations and speeds. */
#define RV_COM_SET 0
#define RV_COM_READ 1
#define RV_SPEED_REGULAR 0
#define RV_SPEED_OVERDRIVE 1
#define RV_SPEED_LOW 2

/* Opens a session on a port; the handle is passed to every other call. */
RVLINK32_API int32_t RVLINK32_CALL RvExtendedStartSession(int16_t portNum, int16_t portType,
                                                          int32_t options);
/* 1 ready; 2 bus shorted; 0, 3, 4 or negative: no connection. */
RVLINK32_API int16_t RVLINK32_CALL RvSetup(int32_t handle);
RVLINK32_API int16_t RVLINK32_CALL RvEndSession(int32_t handle);
/* 0 no device; 1 or 2 presence; 3 bus shorted; negative: bad handle. */
RVLINK32_API int16_t RVLINK32_CALL RvTouchReset(int32_t handle);
/* Writes a byte; the low 8 bits of the result are the byte read in the same slot. */
RVLINK32_API int16_t RVLINK32_CALL RvTouchByte(int32_t handle, int16_t outByte);
/* operation 0 sets the speed, 1 reads it (0 regular, 1 overdrive, 2 low speed). */
RVLINK32_API int16_t RVLINK32_CALL RvVemlinkCom(int32_t handle, int16_t operation, int16_t speed);
RVLINK32_API int16_t RVLINK32_CALL RvVemlinkLevel(int32_t handle, int16_t operation,
                                                  int16_t newLevel, int16_t primeFor);
/* Search: 0 no (further) device; otherwise a device was found and its ROM made current. */
RVLINK32_API int16_t RVLINK32_CALL RvFirst(int32_t handle, int32_t state);
RVLINK32_API int16_t RVLINK32_CALL RvNext(int32_t handle, int32_t state);
RVLINK32_API int16_t RVLINK32_CALL RvFirstAlarm(int32_t handle, int32_t state);
RVLINK32_API int16_t RVLINK32_CALL RvNextAlarm(int32_t handle, int32_t state);
/* rom[0] == 0: fills rom[0..7] with the current ROM (family code first).
   Otherwise makes rom[0..7] the current ROM; returns 1 when accepted. */
RVLINK32_API int16_t RVLINK32_CALL RvRom(int32_t handle, int32_t state, int16_t *rom);
/* Selects the device whose ROM is current: it alone receives the next bytes. */
RVLINK32_API int16_t RVLINK32_CALL RvAccess(int32_t handle, int32_t state);
RVLINK32_API int16_t RVLINK32_CALL RvProgramPulse(int32_t handle);

#ifdef __cplusplus
}
#endif

#endif /* RVLINK32_H */
