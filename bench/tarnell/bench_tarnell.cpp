// Nanoseconds per Tarnell mode 0 call, through the shared library's export.
#include "tarnell2_1.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Writes one register of the device image, and aborts on an address outside 0 to
// TARNELL_DEVICE_BYTES minus one, so a bad table entry stops the run instead of writing past
// Device.
void setByte(TarnellRecord &record, int address, std::int32_t value)
{
    if (address < 0 || address >= TARNELL_DEVICE_BYTES) {
        std::abort();
    }
    record.Device[address] = value;
}

// Starts from an all-zero record and stores each address and value pair of the table; any address
// not listed stays zero.
TarnellRecord packImage()
{
    TarnellRecord record{};
    const int bytes[][2] = {{0x20, 0x03}, {0x21, 0x84}, {0x22, 40},   {0x23, 30},  {0x24, 20},
                            {0x25, 10},   {0x27, 5},    {0x28, 0x0E}, {0x2A, 80},  {0x2B, 100},
                            {0x2C, 90},   {0x2D, 20},   {0x2E, 40},   {0x2F, 30},  {0x32, 50},
                            {0x34, 100},  {0x37, 40},   {0x38, 30},   {0x39, 20},  {0x3A, 10},
                            {0x3B, 40},   {0x3C, 30},   {0x3D, 20},   {0x3E, 10},  {0x3F, 50},
                            {0x0C, 0x63}, {0x0D, 0xE0}, {0x18, 0x19}, {0x19, 0x80}};
    for (const auto &b : bytes) {
        setByte(record, b[0], b[1]);
    }
    return record;
}

} // namespace

int main()
{
    TarnellRecord record = packImage();
    record.Mode = TARNELL_MODE_CONFIGURE;
    // Configure runs once and must return TARNELL_DONE before compute mode is timed; otherwise the
    // timing would measure a record that was never configured.
    if (Tarnell(&record) != TARNELL_DONE) {
        std::fprintf(stderr, "configure failed\n");
        return 1;
    }
    record.Mode = TARNELL_MODE_COMPUTE;

    constexpr long calls = 2'000'000;
    std::int64_t sink = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < calls; ++i) {
        // Charge and temperature move so that every call takes a realistic path.
        const int charge = 2400 - static_cast<int>(i % 1000);
        // The charge is split into a high byte at 0x10 and a low byte at 0x11, and it ranges from
        // 1401 to 2400; for example, i=0 gives 2400 = 0x0960, so 0x09 and 0x60 are stored.
        record.Device[0x10] = (charge >> 8) & 0xFF;
        record.Device[0x11] = charge & 0xFF;
        record.Device[0x18] = static_cast<std::int32_t>(i % 45);
        // Adding the return value and CurveValue into sink, which is later printed as the
        // checksum, keeps the calls from being optimised away.
        sink += Tarnell(&record) + record.CurveValue;
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const double ns = std::chrono::duration<double, std::nano>(elapsed).count();
    std::printf("Tarnell mode 0: %.1f ns per call (%ld calls, checksum %lld)\n", ns / calls, calls,
                static_cast<long long>(sink));
    return 0;
}
