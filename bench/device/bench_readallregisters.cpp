// Prints the cost of one full register read (26 bytes plus the device selection) through
// the adapter library beside this program and the adapter object, with Skip ROM and with
// a matched ROM. Not a test: it prints numbers and judges nothing.

#include "AdapterLibrary.h"
#include "BenchAdapter.h"
#include "DeviceMap.h"
#include "DeviceState.h"
#include "Read_Write.h"
#include "RomList.h"
#include "SystemClock.h"
#include "USB.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

struct Timing
{
    double microsecondsPerCall = 0.0;
    long calls = 0;
    long failures = 0;
    long noDevice = 0; // reads whose EEPROM register came back as an undriven bus
};

// Runs for at least minSeconds and at least minCalls, whichever is longer.
Timing timeReads(DeviceState &state, USB &usb, double minSeconds, long minCalls)
{
    using clock = std::chrono::steady_clock;
    for (int i = 0; i < 50; ++i)
        Read_Write::ReadAllRegisters(state, usb);
    Timing timing;
    const auto start = clock::now();
    std::chrono::duration<double> elapsed{};
    while (timing.calls < minCalls || elapsed.count() < minSeconds) {
        if (!Read_Write::ReadAllRegisters(state, usb))
            ++timing.failures;
        else if (state.RegEEPROM == DeviceMap::NoDeviceByte)
            ++timing.noDevice;
        ++timing.calls;
        elapsed = clock::now() - start;
    }
    timing.microsecondsPerCall = elapsed.count() * 1e6 / static_cast<double>(timing.calls);
    return timing;
}

void print(const char *selection, const Timing &timing)
{
    std::printf("ReadAllRegisters, %-12s %9.2f us per call  (%ld calls, %ld without presence, "
                "%ld read as no device)\n",
                selection, timing.microsecondsPerCall, timing.calls, timing.failures,
                timing.noDevice);
}

int findFirstMonitor(const RomList &found)
{
    for (std::size_t i = 1; i < found.size(); ++i)
        if (DeviceMap::IsMonitorFamily(found.at(i).at(0)))
            return static_cast<int>(i);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The default simulated bus, and a private data folder so the user's saved board is
    // left alone.
    QTemporaryDir dataFolder;
    AdapterLibrary library;
    if (!LoadSimulatedAdapter(library, dataFolder))
        return 1;
    ConsolePrompts prompts;
    SystemClock systemClock;
    USB usb(library, prompts, systemClock);
    usb.Ruvo.PortNum = 1;
    usb.Ruvo.PortType = 5;
    usb.Ruvo.handle = library.RvExtendedStartSession(usb.Ruvo.PortNum, usb.Ruvo.PortType, 0);
    const auto setup = library.RvSetup(usb.Ruvo.handle);
    if (setup != 1) {
        std::fprintf(stderr, "serial port 1 did not answer the setup (%d)\n", setup);
        return 1;
    }

    const RomList &found = usb.SearchROM();
    const int position = findFirstMonitor(found);
    if (position == 0) {
        std::fprintf(stderr, "no battery monitor on the default bus\n");
        library.RvEndSession(usb.Ruvo.handle);
        return 1;
    }
    std::printf("monitor %s at position %d of %zu found\n",
                qUtf8Printable(RomText(found.at(static_cast<std::size_t>(position)))), position,
                found.size() - 1);

    DeviceState state;
    state.SelectedDevice = DeviceMap::SkipROMDevice;
    print("Skip ROM:", timeReads(state, usb, 1.0, 2000));

    state.DeviceROMIndex(1) = static_cast<std::uint16_t>(position);
    state.SelectedDevice = DeviceMap::FirstDevice;
    print("matched ROM:", timeReads(state, usb, 1.0, 2000));

    library.RvEndSession(usb.Ruvo.handle);
    return 0;
}
