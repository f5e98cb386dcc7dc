// Time per adapter call through the loaded library, as the program calls it.
// Usage: bench_rvlink32 [path/to/librvlink32.so]

#include "rvlink32.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdio>

namespace {

using StartSessionFn = int32_t (*)(int16_t, int16_t, int32_t);
using HandleFn = int16_t (*)(int32_t);
using TouchByteFn = int16_t (*)(int32_t, int16_t);

// Holds the five entry points, and resolve fills each one from the library handle; main stops
// before any call if one of them stays null.
struct Library
{
    StartSessionFn startSession = nullptr;
    HandleFn setup = nullptr;
    HandleFn endSession = nullptr;
    HandleFn touchReset = nullptr;
    TouchByteFn touchByte = nullptr;
};

// Looks up one symbol by name and casts it to the caller's pointer type Fn, so the export's
// signature comes from Fn and is not checked; when the name is absent, it prints dlerror's text
// and returns false.
template <typename Fn> bool resolve(void *handle, const char *name, Fn &fn)
{
    fn = reinterpret_cast<Fn>(dlsym(handle, name));
    if (fn == nullptr)
        std::fprintf(stderr, "%s が見つかりません: %s\n", name, dlerror());
    return fn != nullptr;
}

// Returns the average steady-clock nanoseconds for each run of body over count runs, loop overhead
// included; count must be above zero, since it is the divisor.
template <typename Body> double nanosecondsPer(int count, Body body)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        body();
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    return elapsed.count() / count;
}

} // namespace

int main(int argc, char **argv)
{
    const char *path = argc > 1 ? argv[1] : RVLINK32_DEFAULT_PATH;
    // RTLD_NOW binds every symbol of the library at load, so an unresolved dependency fails here
    // and not in the middle of a measurement.
    void *handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "ライブラリを読み込めません: %s\n", dlerror());
        return 1;
    }
    Library lib;
    // The || chain stops at the first name that is missing, so only that name is reported.
    if (!resolve(handle, "RvExtendedStartSession", lib.startSession) ||
        !resolve(handle, "RvSetup", lib.setup) ||
        !resolve(handle, "RvEndSession", lib.endSession) ||
        !resolve(handle, "RvTouchReset", lib.touchReset) ||
        !resolve(handle, "RvTouchByte", lib.touchByte))
        return 1;

    const int32_t session = lib.startSession(1, RV_PORT_SERIAL, 0);
    // Setup has to answer RV_SETUP_READY before anything is timed, so the figures come from a
    // board that answers.
    if (lib.setup(session) != RV_SETUP_READY) {
        std::fprintf(
            stderr,
            "シリアル・ポート1にボードがありません（RVLINK32_SCENARIO を確認してください）。\n");
        return 1;
    }

    constexpr int Rounds = 200000;
    // Writing to a volatile variable keeps the compiler from dropping calls whose results would
    // otherwise go unused.
    volatile int sink = 0;
    const double idleByte = nanosecondsPer(Rounds, [&] { sink = lib.touchByte(session, 0xFF); });
    const double reset = nanosecondsPer(Rounds, [&] { sink = lib.touchReset(session); });
    // The refresh transaction: reset, Skip ROM, read data from 0x00, 26 bytes.
    constexpr int Transactions = 20000;
    const double transaction = nanosecondsPer(Transactions, [&] {
        lib.touchReset(session);
        lib.touchByte(session, 0xCC);
        lib.touchByte(session, 0x69);
        lib.touchByte(session, 0x00);
        for (int i = 0; i < 26; ++i)
            sink = lib.touchByte(session, 0xFF);
    });
    lib.endSession(session);

    std::printf("library: %s\n", path);
    std::printf("RvTouchByte (idle bus):        %8.1f ns per call\n", idleByte);
    std::printf("RvTouchReset:                  %8.1f ns per call\n", reset);
    // The divisor of 30 counts every call in the transaction: the reset, three command bytes and
    // 26 read bytes.
    std::printf("26-byte register read:         %8.1f ns per transaction (%.1f ns per byte)\n",
                transaction, transaction / 30.0);
    std::printf("a real bus needs about 500000 ns per byte\n");
    return 0;
}
