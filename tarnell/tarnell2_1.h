/*
 * tarnell2_1: fuel-gauge computation over an image of the battery monitor's memory.
 *
 * One export, Tarnell, taking the address of a TarnellRecord. The caller picks the
 * operation in Mode. The library keeps its tables between calls, once per process, so a
 * caller configures once (mode 1) and then computes once per measurement (mode 0).
 * Calls must not overlap. The record belongs to the caller: the library reads it, works
 * on its own copy and writes the copy back only when the call succeeds.
 */
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32) && !defined(_WIN64)
#define TARNELL_CALL __stdcall
#else
#define TARNELL_CALL
#endif

#if defined(_WIN32)
#define TARNELL_API
#elif defined(__GNUC__)
#define TARNELL_API __attribute__((visibility("default")))
#else
#define TARNELL_API
#endif

/* Modes (TarnellRecord.Mode). Any other value does nothing and returns TARNELL_DONE. */
#define TARNELL_MODE_COMPUTE 0   /* remaining capacity, percentages, energy, curve, discharge */
#define TARNELL_MODE_CONFIGURE 1 /* load the tables from the EEPROM image, D[0x20..0x3F] */
#define TARNELL_MODE_SET_EMPTY 2 /* set the accumulated-current register to level B */
#define TARNELL_MODE_SET_FULL 3  /* set the accumulated-current register to level A */
#define TARNELL_MODE_LEARN 4     /* re-learn Scale at the present charge */

/* Return values. */
#define TARNELL_DONE 0 /* the mode ran (or the mode number is unknown) */
/* Voltage high byte D[0x0C] has bit 7 set (modes 0, 1 and 4): record and state untouched. */
#define TARNELL_NO_VOLTAGE 1
/*
 * The call was refused; record and state are untouched. Refused are: a null record;
 * modes 0, 2, 3 and 4 before a successful mode 1; mode 4 with Scale 0; and any call whose
 * results do not fit their 32-bit elements (or a float, for Scale), which only a record
 * far outside the device's ranges can cause.
 */
#define TARNELL_REFUSED 2

#define TARNELL_RECORD_ELEMENTS 74
#define TARNELL_DEVICE_BYTES 64

/*
 * 74 consecutive 32-bit elements, 296 bytes; element 9 is a single-precision float.
 * Device[a] holds the byte at device address a (0x00..0x3F); only its low 8 bits are
 * read, so both 0..255 and -128..127 spellings of a byte work. Outputs into Device that
 * are marked "full integer" may leave 0..255; byte pairs are the two's-complement bits
 * 8-15 and 0-7 of a 32-bit value.
 */
typedef struct TarnellRecord
{
    int32_t Mode;                 /* 0x00 in: TARNELL_MODE_... */
    int32_t EnergyC;              /* 0x04 out (0): trunc((V + 3) / 2 * RemainingC * 3.6) >= 0 */
    int32_t EnergyB;              /* 0x08 out (0): the same with RemainingB */
    int32_t PercentC;             /* 0x0C out (0): RemainingC * 100 / (At - Ct), 0 if At = Ct */
    int32_t PercentB;             /* 0x10 out (0): RemainingB * 100 / (At - Bt), 0 if At = Bt */
    int32_t RemainingC;           /* 0x14 out (0): Q - Ct, at least 0 */
    int32_t RemainingB;           /* 0x18 out (0): Q - Bt, at least 0 */
    int32_t AccumulatedDischarge; /* 0x1C in/out: lifetime discharge, loaded (1), advanced (0) */
    int32_t CurveValue;           /* 0x20 out (0): piecewise-linear curve value, at least 0 */
    float Scale;                  /* 0x24 in/out: capacity scale, set (1), re-learned (4) */
    int32_t Device[TARNELL_DEVICE_BYTES]; /* 0x28: device memory image D[0x00..0x3F] */
} TarnellRecord;

/*
 * Device image addresses (a) that the library reads (r) or writes (w), by mode:
 *  0x0C 0x0D  voltage register, high/low byte (r 0, 4; bit 7 of 0x0C also in 1)
 *  0x10 0x11  accumulated-current register, signed 16-bit (r 0, 4; w 2, 3)
 *  0x12       w 0: Ct; w 4: Bt (full integer)
 *  0x13 0x14  w 0, 4: Q, charge in the unit of the tables
 *  0x15 0x16  w 0, 4: At (mode 4 repeats the At of the last mode 0)
 *  0x18 0x19  temperature register; 0x18 as a signed byte is whole degrees C (r 0, 4)
 *  0x1A       w 0: H curve point at the present temperature (full integer). It is
 *             written on both curve paths, also when the charge used is within J.
 *  0x1B       w 0: G curve point at the present temperature (full integer)
 *  0x1A 0x1B  w 3: At as a byte pair
 *  0x1C       w 2: Bt (full integer)
 *  0x20 0x21  r 1: table A at 0 C before scaling; 0x22..0x25 its steps to 40 C
 *  0x26 0x27  AccumulatedDischarge / 20 (r 1; w 2, 3, 4)
 *  0x28 0x29  Scale * 4096 (r 1; w 4)
 *  0x2A..0x2C curve G points; 0x2D..0x2F curve H points (r 1)
 *  0x32       threshold J (r 1)
 *  0x34       sense resistor byte R, four times milliohms; 0 means 100 (r 1)
 *  0x37..0x3A table B steps from 40 C downwards; 0x3B..0x3F table C (r 1)
 */
#ifdef __cplusplus
#define TARNELL_STATIC_ASSERT(cond, text) static_assert(cond, text)
#else
#define TARNELL_STATIC_ASSERT(cond, text) _Static_assert(cond, text)
#endif
TARNELL_STATIC_ASSERT(sizeof(float) == 4, "Scale is a 32-bit float");
TARNELL_STATIC_ASSERT(sizeof(TarnellRecord) == 296, "the record is 74 elements of 4 bytes");
TARNELL_STATIC_ASSERT(offsetof(TarnellRecord, AccumulatedDischarge) == 0x1C, "element 7");
TARNELL_STATIC_ASSERT(offsetof(TarnellRecord, Scale) == 0x24, "element 9");
TARNELL_STATIC_ASSERT(offsetof(TarnellRecord, Device) == 0x28, "element 10");

/* The one export. Returns TARNELL_DONE, TARNELL_NO_VOLTAGE or TARNELL_REFUSED. */
TARNELL_API int32_t TARNELL_CALL Tarnell(TarnellRecord *record);

#ifdef __cplusplus
}
#endif
