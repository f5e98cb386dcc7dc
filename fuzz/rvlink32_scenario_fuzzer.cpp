// Scenario text, then bus operations against one simulator per input. The input is the
// scenario up to the first NUL byte; the bytes after it choose the operations. Besides the
// sanitizers it checks every answer against the parsed scenario: result codes, bytes, reset
// answers, and that a search finds each device on the bus once and nothing else.
#include "rvlink32.h"
#include "sim/BatteryMonitor.h"
#include "sim/BridgeBoard.h"
#include "sim/MonitorMemory.h"
#include "sim/Scenario.h"
#include "sim/ScenarioParser.h"
#include "sim/Simulator.h"
#include "sim/World.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using rvsim::DeviceSpec;
using rvsim::PortSpec;
using rvsim::PortState;
using rvsim::Rom;
using Devices = std::vector<const DeviceSpec *>;

constexpr const char *ScenarioName = "scenario";
constexpr const char *StorePrefix = "rvlink32-fuzz-";
constexpr int MaxOperations = 256;

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        __builtin_trap();
    }
}

// One search run of a session, from its first call to the end it reports.
struct Enumeration
{
    bool started = false;
    // Same kind of search and no clock step since it started: the same devices answered.
    bool steady = false;
    bool alarmOnly = false;
    double startedAt = 0.0;
    bool done = false;
    std::set<Rom> found;
};

struct SessionModel
{
    int type = 5;
    int number = 1;
    Rom rom{};
    Enumeration search;
};

// Bus settings as last set; unknown once a reload has rebuilt the buses.
struct PortModel
{
    std::optional<int> speed = 0;
    std::optional<int> level = 0;
};

struct Model
{
    std::string_view text;
    const rvsim::ScenarioSpec *spec = nullptr;
    double elapsed = 0.0;  // seconds the manual clock moved since the first load
    double loadedAt = 0.0; // `elapsed` at the last load
    std::int64_t clockMs = 0;
    std::map<std::int32_t, SessionModel> sessions; // handles count up: first is oldest
    std::vector<std::int32_t> ended;
    std::int32_t lastHandle = 0;
    std::map<int, PortModel> ports;
    bool reloaded = false;
};

struct Run
{
    rvsim::Simulator &sim;
    Model &model;
    FuzzedDataProvider &data;
};

// ---- Scenario facts -------------------------------------------------------------------

const PortSpec *portSpec(const Model &model, int type, int number)
{
    for (const PortSpec &port : model.spec->ports) {
        if (port.type == type && port.number == number)
            return &port;
    }
    return nullptr;
}

const PortSpec *portSpec(const Model &model, const SessionModel &session)
{
    return portSpec(model, session.type, session.number);
}

PortState stateOf(const PortSpec *port)
{
    return port == nullptr ? PortState::Absent : port->state;
}

PortModel &portModel(Model &model, const SessionModel &session)
{
    const auto [it, inserted] = model.ports.try_emplace(session.type * 16 + session.number);
    if (inserted && model.reloaded)
        it->second = PortModel{std::nullopt, std::nullopt};
    return it->second;
}

bool near(double a, double b, double scale)
{
    return std::fabs(a - b) <= 1e-6 * std::max({1.0, scale, std::fabs(b)});
}

// The clock is only known up to rounding: right at a window's edge presence is unsure.
std::optional<bool> presentNow(const Model &model, const DeviceSpec &device)
{
    const double since = model.elapsed - model.loadedAt;
    const double scale = std::max(std::fabs(model.elapsed), std::fabs(model.loadedAt));
    bool away = false;
    for (const rvsim::AwayWindow &window : device.away) {
        if (near(since, window.leave, scale) ||
            (std::isfinite(window.back) && near(since, window.back, scale)))
            return std::nullopt;
        away = away || (since >= window.leave && since < window.back);
    }
    return !away;
}

// The devices a reset finds on this port now; nothing when that is unsure.
std::optional<Devices> answering(const Model &model, const PortSpec *port)
{
    Devices devices;
    if (port == nullptr || port->state != PortState::Ready || !port->presence)
        return devices;
    for (const DeviceSpec &device : port->devices) {
        const std::optional<bool> present = presentNow(model, device);
        if (!present)
            return std::nullopt;
        if (*present)
            devices.push_back(&device);
    }
    return devices;
}

std::optional<std::set<Rom>> searchable(const Model &model, const PortSpec *port, bool alarmOnly)
{
    const std::optional<Devices> devices = answering(model, port);
    if (!devices)
        return std::nullopt;
    std::set<Rom> roms;
    for (const DeviceSpec *device : *devices) {
        if (!alarmOnly || device->alarm)
            roms.insert(device->rom);
    }
    return roms;
}

const DeviceSpec *deviceWithRom(const PortSpec *port, const Rom &rom)
{
    if (port == nullptr)
        return nullptr;
    for (const DeviceSpec &device : port->devices) {
        if (device.rom == rom)
            return &device;
    }
    return nullptr;
}

std::optional<int> expectedReset(const Model &model, const PortSpec *port)
{
    if (stateOf(port) == PortState::Absent)
        return RV_ERROR_NO_ADAPTER;
    if (stateOf(port) == PortState::Shorted)
        return RV_RESET_SHORTED;
    const std::optional<Devices> devices = answering(model, port);
    if (!devices)
        return std::nullopt;
    if (devices->empty())
        return RV_RESET_NO_DEVICE;
    const bool alarm = std::any_of(devices->begin(), devices->end(),
                                   [](const DeviceSpec *device) { return device->alarm; });
    return alarm ? RV_RESET_ALARMING_PRESENCE : RV_RESET_PRESENCE;
}

// ---- Choices --------------------------------------------------------------------------

std::int32_t pickHandle(Run &run)
{
    const Model &model = run.model;
    const int pick = run.data.ConsumeIntegralInRange(0, 9);
    if (pick < 8 && !model.sessions.empty()) {
        auto it = model.sessions.begin();
        std::advance(it,
                     run.data.ConsumeIntegralInRange<std::size_t>(0, model.sessions.size() - 1));
        return it->first;
    }
    if (pick == 8 && !model.ended.empty())
        return model.ended.at(
            run.data.ConsumeIntegralInRange<std::size_t>(0, model.ended.size() - 1));
    return run.data.ConsumeIntegral<std::int32_t>();
}

SessionModel *sessionOf(Model &model, std::int32_t handle)
{
    const auto it = model.sessions.find(handle);
    return it == model.sessions.end() ? nullptr : &it->second;
}

std::pair<std::int16_t, std::int16_t> pickPort(Run &run)
{
    const auto &ports = run.model.spec->ports;
    switch (run.data.ConsumeIntegralInRange(0, 6)) {
    case 0:
    case 1:
    case 2:
    case 3: {
        const PortSpec &port =
            ports.at(run.data.ConsumeIntegralInRange<std::size_t>(0, ports.size() - 1));
        return {static_cast<std::int16_t>(port.type), static_cast<std::int16_t>(port.number)};
    }
    case 4:
    case 5:
        return {run.data.ConsumeBool() ? RV_PORT_USB : RV_PORT_SERIAL,
                run.data.ConsumeIntegralInRange<std::int16_t>(0, 15)};
    default:
        return {run.data.ConsumeIntegral<std::int16_t>(), run.data.ConsumeIntegral<std::int16_t>()};
    }
}

std::int16_t pickOutByte(FuzzedDataProvider &data)
{
    static constexpr std::array<std::uint8_t, 12> commands{0xCC, 0x33, 0x39, 0x55, 0x69, 0x6C,
                                                           0x48, 0xB8, 0xF0, 0xF5, 0xFF, 0x00};
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return data.PickValueInArray(commands);
    case 1:
        return data.ConsumeIntegral<std::int16_t>(); // only the low 8 bits go on the bus
    default:
        return data.ConsumeIntegral<std::uint8_t>();
    }
}

std::int64_t pickStep(FuzzedDataProvider &data)
{
    // Mostly short steps: a jump of days makes every board catch up, which costs time.
    const int pick = data.ConsumeIntegralInRange(0, 15);
    if (pick < 8)
        return data.ConsumeIntegralInRange<std::int64_t>(0, 1000);
    if (pick < 12)
        return data.ConsumeIntegralInRange<std::int64_t>(0, 600'000);
    if (pick == 12)
        return data.ConsumeIntegralInRange<std::int64_t>(0, 10'000'000);
    if (pick == 13)
        return data.ConsumeIntegralInRange<std::int64_t>(0, 2'000'000'000'000);
    if (pick == 14)
        return data.ConsumeIntegralInRange<std::int64_t>(-1'000'000, -1);
    return data.ConsumeIntegral<std::int64_t>();
}

// ---- Operations -----------------------------------------------------------------------

void startSession(Run &run, std::int16_t type, std::int16_t number)
{
    Model &model = run.model;
    const bool full = model.sessions.size() >= rvsim::Simulator::MaxSessions;
    const std::int32_t handle =
        run.sim.startSession(number, type, run.data.ConsumeIntegral<std::int32_t>());
    if (!rvsim::World::validPort(type, number)) {
        require(handle == RV_ERROR_BAD_ARGUMENT, "a session on a bad port is refused");
        return;
    }
    require(handle > model.lastHandle, "handles count up");
    model.lastHandle = handle;
    if (full) {
        // The oldest session makes room for the new one.
        model.ended.push_back(model.sessions.begin()->first);
        model.sessions.erase(model.sessions.begin());
    }
    SessionModel session;
    session.type = type;
    session.number = number;
    model.sessions.emplace(handle, session);
}

void openSession(Run &run)
{
    const auto [type, number] = pickPort(run);
    startSession(run, type, number);
}

void floodSessions(Run &run)
{
    const std::size_t live = run.model.sessions.size();
    const std::size_t more = rvsim::Simulator::MaxSessions -
                             std::min(live, rvsim::Simulator::MaxSessions) +
                             run.data.ConsumeIntegralInRange<std::size_t>(0, 3);
    for (std::size_t i = 0; i < more; ++i)
        startSession(run, RV_PORT_USB, 15);
}

void setup(Run &run)
{
    const std::int32_t handle = pickHandle(run);
    const std::int16_t result = run.sim.setup(handle);
    const SessionModel *session = sessionOf(run.model, handle);
    if (session == nullptr) {
        require(result == RV_ERROR_BAD_HANDLE, "setup on an unknown handle");
        return;
    }
    switch (stateOf(portSpec(run.model, *session))) {
    case PortState::Ready:
        require(result == RV_SETUP_READY, "setup on a ready port");
        break;
    case PortState::Shorted:
        require(result == RV_SETUP_SHORTED, "setup on a shorted port");
        break;
    case PortState::Absent:
        require(result == RV_SETUP_NO_CONNECTION, "setup without an adapter");
        break;
    }
}

void endSession(Run &run)
{
    const std::int32_t handle = pickHandle(run);
    const std::int16_t result = run.sim.endSession(handle);
    if (sessionOf(run.model, handle) == nullptr) {
        require(result == RV_ERROR_BAD_HANDLE, "ending an unknown handle");
        return;
    }
    require(result == 1, "ending a session");
    run.model.sessions.erase(handle);
    run.model.ended.push_back(handle);
}

void touchReset(Run &run)
{
    const std::int32_t handle = pickHandle(run);
    const std::int16_t result = run.sim.touchReset(handle);
    const SessionModel *session = sessionOf(run.model, handle);
    if (session == nullptr) {
        require(result == RV_ERROR_BAD_HANDLE, "reset on an unknown handle");
        return;
    }
    require(result == RV_ERROR_NO_ADAPTER ||
                (result >= RV_RESET_NO_DEVICE && result <= RV_RESET_SHORTED),
            "reset answers a reset code");
    const std::optional<int> expected = expectedReset(run.model, portSpec(run.model, *session));
    if (expected)
        require(result == *expected, "reset answers as the scenario says");
}

void touchByte(Run &run)
{
    const std::int32_t handle = pickHandle(run);
    const std::int16_t out = pickOutByte(run.data);
    const std::int16_t result = run.sim.touchByte(handle, out);
    const SessionModel *session = sessionOf(run.model, handle);
    if (session == nullptr) {
        require(result == RV_ERROR_BAD_HANDLE && (result & 0xFF) == 0xFF,
                "a byte on an unknown handle");
        return;
    }
    require(result >= 0 && result <= 0xFF, "a byte read is a byte");
    const PortSpec *port = portSpec(run.model, *session);
    const int written = out & 0xFF;
    if (stateOf(port) == PortState::Shorted)
        require(result == 0, "a shorted bus reads 0");
    if (stateOf(port) != PortState::Ready)
        return;
    // Devices can only pull the line low.
    require((result & ~written) == 0, "a byte read has no bit the master did not send");
    if (port->devices.empty() || !port->presence)
        require(result == written, "an empty bus reads back what was sent");
}

void checkFound(Run &run, std::int32_t handle, SessionModel &session, bool alarmOnly)
{
    std::array<std::int16_t, 8> buffer{};
    require(run.sim.rom(handle, buffer.data()) == 1, "the ROM found can be read");
    Rom rom{};
    for (std::size_t i = 0; i < rom.size(); ++i) {
        require(buffer.at(i) >= 0 && buffer.at(i) <= 0xFF, "a ROM byte is a byte");
        rom.at(i) = static_cast<std::uint8_t>(buffer.at(i));
    }
    session.rom = rom;
    const PortSpec *port = portSpec(run.model, session);
    const DeviceSpec *device = deviceWithRom(port, rom);
    require(device != nullptr, "a search finds only devices of its port");
    require(!alarmOnly || device->alarm, "an alarm search finds only alarming devices");
    const std::optional<std::set<Rom>> expected = searchable(run.model, port, alarmOnly);
    if (expected)
        require(expected->count(rom) == 1, "a search finds only devices that answer");
    Enumeration &enumeration = session.search;
    if (!enumeration.steady)
        return;
    require(!enumeration.done, "a finished search stays finished");
    require(enumeration.found.insert(rom).second, "a search finds each device once");
    require(enumeration.found.size() <= port->devices.size(),
            "a search finds no more devices than the port has");
}

void checkSearchEnd(Run &run, SessionModel &session, bool alarmOnly)
{
    Enumeration &enumeration = session.search;
    if (!enumeration.steady)
        return;
    const std::optional<std::set<Rom>> expected =
        searchable(run.model, portSpec(run.model, session), alarmOnly);
    if (expected)
        require(enumeration.found == *expected, "a finished search has found every device");
    enumeration.done = true;
}

void searchBus(Run &run)
{
    const std::int32_t handle = pickHandle(run);
    const bool first = run.data.ConsumeBool();
    const bool alarmOnly = run.data.ConsumeIntegralInRange(0, 3) == 0;
    const std::int16_t result = run.sim.search(handle, first, alarmOnly);
    SessionModel *session = sessionOf(run.model, handle);
    if (session == nullptr) {
        require(result == RV_ERROR_BAD_HANDLE, "a search on an unknown handle");
        return;
    }
    require(result == 0 || result == 1, "a search answers 0 or 1");
    Enumeration &enumeration = session->search;
    if (first || !enumeration.started) {
        enumeration = Enumeration{};
        enumeration.started = true;
        enumeration.steady = true;
        enumeration.alarmOnly = alarmOnly;
        enumeration.startedAt = run.model.elapsed;
    } else if (enumeration.alarmOnly != alarmOnly || enumeration.startedAt != run.model.elapsed) {
        enumeration.steady = false;
    }
    if (result == 1)
        checkFound(run, handle, *session, alarmOnly);
    else
        checkSearchEnd(run, *session, alarmOnly);
}

void romBuffer(Run &run)
{
    const std::int32_t handle = pickHandle(run);
    std::array<std::int16_t, 8> buffer{};
    const int mode = run.data.ConsumeIntegralInRange(0, 4);
    for (std::int16_t &value : buffer) {
        value = mode == 3 ? run.data.ConsumeIntegral<std::int16_t>()
                          : run.data.ConsumeIntegral<std::uint8_t>();
    }
    if (mode == 0)
        buffer[0] = 0;
    const std::array<std::int16_t, 8> sent = buffer;
    const std::int16_t result = run.sim.rom(handle, mode == 4 ? nullptr : buffer.data());
    SessionModel *session = sessionOf(run.model, handle);
    if (session == nullptr) {
        require(result == RV_ERROR_BAD_HANDLE, "ROM on an unknown handle");
        return;
    }
    if (mode == 4) {
        require(result == RV_ERROR_BAD_ARGUMENT, "a null ROM buffer is refused");
        return;
    }
    if (sent[0] == 0) {
        require(result == 1, "the current ROM can always be read");
        for (std::size_t i = 0; i < buffer.size(); ++i)
            require(buffer.at(i) == session->rom.at(i), "the current ROM reads as last made");
        return;
    }
    const bool bytes = std::all_of(sent.begin(), sent.end(),
                                   [](std::int16_t value) { return value >= 0 && value <= 0xFF; });
    require(result == (bytes ? 1 : 0), "a ROM of bytes is accepted, any other refused");
    require(buffer == sent, "setting a ROM leaves the buffer alone");
    if (bytes) {
        for (std::size_t i = 0; i < buffer.size(); ++i)
            session->rom.at(i) = static_cast<std::uint8_t>(sent.at(i));
    }
}

void romFromScenario(Run &run)
{
    // Make a scenario device's ROM current, so access and function commands reach it.
    const std::int32_t handle = pickHandle(run);
    SessionModel *session = sessionOf(run.model, handle);
    if (session == nullptr)
        return;
    const PortSpec *port = portSpec(run.model, *session);
    if (port == nullptr || port->devices.empty())
        return;
    const Rom &wanted =
        port->devices.at(run.data.ConsumeIntegralInRange<std::size_t>(0, port->devices.size() - 1))
            .rom;
    if (wanted[0] == 0)
        return; // family 0 would read the ROM instead
    std::array<std::int16_t, 8> buffer{};
    std::copy(wanted.begin(), wanted.end(), buffer.begin());
    require(run.sim.rom(handle, buffer.data()) == 1, "a device's ROM is accepted");
    session->rom = wanted;
}

void access(Run &run)
{
    const std::int32_t handle = pickHandle(run);
    const std::int16_t result = run.sim.access(handle);
    const SessionModel *session = sessionOf(run.model, handle);
    if (session == nullptr) {
        require(result == RV_ERROR_BAD_HANDLE, "access on an unknown handle");
        return;
    }
    require(result == 0 || result == 1, "access answers 0 or 1");
    const std::optional<Devices> devices = answering(run.model, portSpec(run.model, *session));
    if (devices)
        require(result == (devices->empty() ? 0 : 1), "access answers 1 when a device is there");
}

void checkClock(Run &run)
{
    const std::int64_t now = run.sim.clockMilliseconds();
    require(now >= run.model.clockMs, "the manual clock never goes back");
    run.model.clockMs = now;
}

void advanceClock(Run &run)
{
    const std::int64_t step = pickStep(run.data);
    const std::int64_t before = run.model.clockMs;
    const bool moved = run.sim.advanceClock(step);
    require(moved == (step >= 0), "the manual clock takes every step forward, none back");
    if (moved)
        run.model.elapsed += static_cast<double>(step) / 1000.0;
    checkClock(run);
    if (!moved)
        require(run.model.clockMs == before, "a refused step leaves the clock");
    else if (run.model.clockMs < 1'000'000'000'000 && step < 1'000'000'000'000)
        require(std::llabs(run.model.clockMs - before - step) <= 1, "the clock moves by the step");
}

void vemlinkCom(Run &run)
{
    const std::int32_t handle = pickHandle(run);
    const std::int16_t operation = run.data.ConsumeIntegralInRange<std::int16_t>(-1, 2);
    const std::int16_t speed = run.data.ConsumeIntegralInRange<std::int16_t>(-1, 3);
    const std::int16_t result = run.sim.vemlinkCom(handle, operation, speed);
    SessionModel *session = sessionOf(run.model, handle);
    if (session == nullptr) {
        require(result == RV_ERROR_BAD_HANDLE, "speed on an unknown handle");
        return;
    }
    if (stateOf(portSpec(run.model, *session)) == PortState::Absent) {
        require(result == RV_ERROR_NO_ADAPTER, "speed without an adapter");
        return;
    }
    PortModel &port = portModel(run.model, *session);
    if (operation == RV_COM_READ) {
        require(result >= RV_SPEED_REGULAR && result <= RV_SPEED_LOW, "a speed read is a speed");
        require(!port.speed || result == *port.speed, "the speed reads as last set");
        port.speed = result;
    } else if (operation == RV_COM_SET && speed >= RV_SPEED_REGULAR && speed <= RV_SPEED_LOW) {
        require(result == speed, "a speed is set");
        port.speed = speed;
    } else {
        require(result == RV_ERROR_BAD_ARGUMENT, "a bad speed call is refused");
    }
}

void vemlinkLevel(Run &run)
{
    const std::int32_t handle = pickHandle(run);
    const std::int16_t operation = run.data.ConsumeIntegralInRange<std::int16_t>(-1, 2);
    const std::int16_t level = run.data.ConsumeIntegralInRange<std::int16_t>(-1, 16);
    const std::int16_t result = run.sim.vemlinkLevel(handle, operation, level);
    SessionModel *session = sessionOf(run.model, handle);
    if (session == nullptr) {
        require(result == RV_ERROR_BAD_HANDLE, "level on an unknown handle");
        return;
    }
    if (stateOf(portSpec(run.model, *session)) == PortState::Absent) {
        require(result == RV_ERROR_NO_ADAPTER, "level without an adapter");
        return;
    }
    PortModel &port = portModel(run.model, *session);
    if (operation == 1) {
        require(result >= 0 && result <= 15, "a level read is a level");
        require(!port.level || result == *port.level, "the level reads as last set");
        port.level = result;
    } else if (operation == 0 && level >= 0 && level <= 15) {
        require(result == level, "a level is set");
        port.level = level;
    } else {
        require(result == RV_ERROR_BAD_ARGUMENT, "a bad level call is refused");
    }
}

void programPulse(Run &run)
{
    const std::int32_t handle = pickHandle(run);
    const std::int16_t result = run.sim.programPulse(handle);
    const SessionModel *session = sessionOf(run.model, handle);
    if (session == nullptr) {
        require(result == RV_ERROR_BAD_HANDLE, "a pulse on an unknown handle");
        return;
    }
    const bool absent = stateOf(portSpec(run.model, *session)) == PortState::Absent;
    require(result == (absent ? RV_ERROR_NO_ADAPTER : 0), "the pulse is refused");
}

void readRom(Run &run)
{
    // Every device that answered the reset sends its ROM at once: the line is their AND.
    const std::int32_t handle = pickHandle(run);
    const SessionModel *session = sessionOf(run.model, handle);
    if (session == nullptr)
        return;
    run.sim.touchReset(handle);
    run.sim.touchByte(handle, run.data.ConsumeBool() ? 0x33 : 0x39);
    std::array<int, 8> read{};
    for (int &byte : read)
        byte = run.sim.touchByte(handle, 0xFF);
    const PortSpec *port = portSpec(run.model, *session);
    const std::optional<Devices> devices = answering(run.model, port);
    if (stateOf(port) != PortState::Ready || !devices)
        return;
    for (std::size_t i = 0; i < read.size(); ++i) {
        int expected = 0xFF;
        for (const DeviceSpec *device : *devices)
            expected &= device->rom.at(i);
        require(read.at(i) == expected, "read ROM sends the ROM of each device there");
    }
}

// What the function layer of `device` answers at memory `address`; nothing when any byte
// may come back.
std::optional<int> memoryByte(const DeviceSpec *device, unsigned address)
{
    if (device == nullptr || device->kind == rvsim::DeviceKind::Foreign)
        return 0xFF;
    if (device->kind == rvsim::DeviceKind::Monitor) {
        if (address <= 0x3F)
            return std::nullopt;
        return 0xFF;
    }
    const std::string_view text = rvsim::BridgeBoard::identification(device->wires);
    return address < text.size() ? static_cast<unsigned char>(text[address]) : 0xFF;
}

void readMemory(Run &run)
{
    const std::int32_t handle = pickHandle(run);
    const SessionModel *session = sessionOf(run.model, handle);
    if (session == nullptr || run.sim.access(handle) != 1)
        return;
    const PortSpec *port = portSpec(run.model, *session);
    const DeviceSpec *device = deviceWithRom(port, session->rom);
    const bool bridge = device != nullptr && device->kind == rvsim::DeviceKind::Bridge;
    unsigned address = run.data.ConsumeIntegral<std::uint8_t>();
    run.sim.touchByte(handle, bridge ? 0xF0 : 0x69);
    run.sim.touchByte(handle, static_cast<std::int16_t>(address));
    if (bridge) {
        const std::uint8_t high = run.data.ConsumeIntegralInRange<std::uint8_t>(0, 1);
        run.sim.touchByte(handle, high);
        address |= static_cast<unsigned>(high) << 8;
    }
    const std::optional<Devices> devices = answering(run.model, port);
    const bool there =
        devices && std::find(devices->begin(), devices->end(), device) != devices->end();
    const int count = run.data.ConsumeIntegralInRange(1, 12);
    for (int i = 0; i < count; ++i, ++address) {
        const int byte = run.sim.touchByte(handle, 0xFF);
        require(byte >= 0 && byte <= 0xFF, "a memory byte is a byte");
        const std::optional<int> expected = memoryByte(there ? device : nullptr, address);
        if (devices && expected)
            require(byte == *expected, "memory reads as the device holds it");
    }
}

// Sends `command` and `address` to the device whose ROM is current; false when no device
// answered the reset.
bool selectAndSend(Run &run, std::int32_t handle, std::uint8_t command, std::uint8_t address)
{
    if (run.sim.access(handle) != 1)
        return false;
    run.sim.touchByte(handle, command);
    run.sim.touchByte(handle, address);
    return true;
}

bool isMonitorThere(const Model &model, const PortSpec *port, const DeviceSpec *device)
{
    if (device == nullptr || device->kind != rvsim::DeviceKind::Monitor)
        return false;
    const std::optional<Devices> devices = answering(model, port);
    return devices && std::find(devices->begin(), devices->end(), device) != devices->end();
}

void checkWritten(Run &run, std::int32_t handle, unsigned address,
                  const std::vector<std::uint8_t> &bytes, int lockBits)
{
    if (!selectAndSend(run, handle, rvsim::BatteryMonitor::ReadData,
                       static_cast<std::uint8_t>(address)))
        return;
    for (std::size_t i = 0; i < bytes.size(); ++i, ++address) {
        const int read = run.sim.touchByte(handle, 0xFF);
        const bool eeprom = address >= 0x20 && address <= rvsim::MonitorMemory::LastAddress;
        if (eeprom && ((lockBits >> ((address - 0x20) / 16)) & 1) == 0)
            require(read == bytes.at(i), "an unlocked EEPROM byte reads back as written");
    }
}

std::uint8_t pickBlock(FuzzedDataProvider &data)
{
    const int pick = data.ConsumeIntegralInRange(0, 2);
    return pick == 2 ? data.ConsumeIntegral<std::uint8_t>()
                     : static_cast<std::uint8_t>(0x20 + 16 * pick);
}

// Writes memory, then may copy a block to EEPROM (kept in the store) or recall one.
void writeMemory(Run &run)
{
    const std::int32_t handle = pickHandle(run);
    const SessionModel *session = sessionOf(run.model, handle);
    if (session == nullptr)
        return;
    const PortSpec *port = portSpec(run.model, *session);
    const bool monitor = isMonitorThere(run.model, port, deviceWithRom(port, session->rom));
    if (!selectAndSend(run, handle, rvsim::BatteryMonitor::ReadData,
                       rvsim::MonitorMemory::EepromControl))
        return;
    const int lockBits = run.sim.touchByte(handle, 0xFF) & 0x03;
    const auto address = run.data.ConsumeIntegralInRange<std::uint8_t>(0, 0x47);
    const std::vector<std::uint8_t> bytes =
        run.data.ConsumeBytes<std::uint8_t>(run.data.ConsumeIntegralInRange<std::size_t>(1, 8));
    selectAndSend(run, handle, rvsim::BatteryMonitor::WriteData, address);
    for (std::uint8_t byte : bytes)
        run.sim.touchByte(handle, byte);
    if (monitor)
        checkWritten(run, handle, address, bytes, lockBits);
    switch (run.data.ConsumeIntegralInRange(0, 2)) {
    case 1:
        selectAndSend(run, handle, rvsim::BatteryMonitor::CopyData, pickBlock(run.data));
        break;
    case 2:
        selectAndSend(run, handle, rvsim::BatteryMonitor::RecallData, pickBlock(run.data));
        break;
    default:
        break;
    }
}

void reload(Run &run)
{
    const rvsim::LoadResult result = run.sim.loadScenarioText(run.model.text, ScenarioName);
    require(result.ok, "the same scenario loads again");
    Model &model = run.model;
    model.loadedAt = model.elapsed;
    for (auto &entry : model.sessions)
        entry.second.search = Enumeration{};
    model.ports.clear();
    model.reloaded = true;
}

void runOperation(Run &run)
{
    const int pick = run.data.ConsumeIntegralInRange(0, 33);
    if (pick < 3)
        return openSession(run);
    if (pick == 3)
        return setup(run);
    if (pick == 4)
        return endSession(run);
    if (pick < 7)
        return touchReset(run);
    if (pick < 11)
        return touchByte(run);
    if (pick < 14)
        return searchBus(run);
    if (pick == 14)
        return romBuffer(run);
    if (pick < 17)
        return romFromScenario(run);
    if (pick < 19)
        return access(run);
    if (pick < 21)
        return advanceClock(run);
    if (pick == 21)
        return run.sim.powerCycle();
    if (pick == 22)
        return run.data.ConsumeBool() ? vemlinkCom(run) : vemlinkLevel(run);
    if (pick == 23)
        return programPulse(run);
    if (pick < 26)
        return readRom(run);
    if (pick < 29)
        return readMemory(run);
    if (pick < 31)
        return writeMemory(run);
    if (pick == 31)
        return reload(run);
    if (pick == 32 && run.data.ConsumeIntegralInRange(0, 7) == 0)
        return floodSessions(run);
    return checkClock(run);
}

// ---- Loading --------------------------------------------------------------------------

std::optional<std::string_view> lineAt(std::string_view text, std::size_t wanted)
{
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (number == wanted)
            return text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return std::nullopt;
}

bool saysSomething(std::string_view line)
{
    line = line.substr(0, line.find('#'));
    return line.find_first_not_of(" \t\r\v\f") != std::string_view::npos;
}

// "<name>:<line>: <message>", the line being one that says something.
void checkError(std::string_view text, const std::string &error)
{
    const std::string prefix = std::string(ScenarioName) + ":";
    require(error.rfind(prefix, 0) == 0, "an error names the scenario");
    std::size_t pos = prefix.size();
    std::size_t line = 0;
    while (pos < error.size() && error[pos] >= '0' && error[pos] <= '9' && line < 100'000'000)
        line = line * 10 + static_cast<std::size_t>(error[pos++] - '0');
    require(line >= 1, "an error has a line number");
    require(error.compare(pos, 2, ": ") == 0 && error.size() > pos + 2,
            "a message follows the line number");
    const std::optional<std::string_view> content = lineAt(text, line);
    require(content.has_value(), "the line of an error is inside the scenario");
    require(saysSomething(*content), "the line of an error is not blank");
}

void checkNoAdapters(rvsim::Simulator &sim, FuzzedDataProvider &data)
{
    const std::int32_t handle =
        sim.startSession(data.ConsumeIntegralInRange<std::int16_t>(0, 15),
                         data.ConsumeBool() ? RV_PORT_USB : RV_PORT_SERIAL, 0);
    require(handle > 0, "sessions open after a failed load");
    require(sim.setup(handle) == RV_SETUP_NO_CONNECTION, "no connection after a failed load");
    require(sim.touchReset(handle) == RV_ERROR_NO_ADAPTER, "no adapter after a failed load");
    require(sim.search(handle, true, false) == 0, "nothing found after a failed load");
    require(sim.access(handle) == 0, "nothing to access after a failed load");
}

std::filesystem::path storeBase()
{
    const char *base = std::getenv("XDG_DATA_HOME");
    if (base == nullptr)
        return {};
    std::filesystem::path path(base);
    return path.filename().string().rfind(StorePrefix, 0) == 0 ? path : std::filesystem::path();
}

void removeStore()
{
    const std::filesystem::path base = storeBase();
    std::error_code error;
    if (!base.empty())
        std::filesystem::remove_all(base, error);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The EEPROM store lives in a private folder, never among the user's files.
    std::string folder =
        (std::filesystem::temp_directory_path() / (std::string(StorePrefix) + "XXXXXX")).string();
    if (::mkdtemp(folder.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    ::unsetenv(rvsim::Simulator::ScenarioVariable);
    std::atexit(removeStore);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    const char *begin = reinterpret_cast<const char *>(bytes);
    const std::size_t textSize =
        static_cast<std::size_t>(std::find(begin, begin + size, '\0') - begin);
    const std::string_view text(begin, textSize);
    const std::size_t skip = std::min(textSize + 1, size);
    FuzzedDataProvider data(bytes + skip, size - skip);

    // Every input starts from an empty store, so a run depends on its input alone.
    if (const std::filesystem::path base = storeBase(); !base.empty()) {
        std::error_code error;
        std::filesystem::remove_all(base / "rvlink32", error);
    }

    const rvsim::ScenarioParser::Result parsed = rvsim::ScenarioParser::parse(text, ScenarioName);
    rvsim::Simulator sim;
    sim.setManualClock(true);
    const rvsim::LoadResult loaded = sim.loadScenarioText(text, ScenarioName);
    require(loaded.ok == parsed.ok, "loading agrees with parsing");
    if (!loaded.ok) {
        require(loaded.error == parsed.error, "loading reports the parser's error");
        checkError(text, loaded.error);
        checkNoAdapters(sim, data);
        return 0;
    }
    Model model;
    model.text = text;
    model.spec = &parsed.spec;
    model.clockMs = sim.clockMilliseconds();
    Run run{sim, model, data};
    for (int step = 0; step < MaxOperations && data.remaining_bytes() > 0; ++step)
        runOperation(run);
    return 0;
}
