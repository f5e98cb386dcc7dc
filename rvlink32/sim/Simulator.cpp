/*
 * Implements the adapter library's calls over simulated buses. Each call finds its session by
 * handle, reaches the bus for the session's port through the current World, and passes in the
 * clock's time in seconds. Sessions live in a map keyed by handle and survive scenario loads.
 * Loading replaces the World and restarts every session's search. A load that fails installs a
 * scenario with no ports, so every port then answers as having no adapter.
 */
#include "Simulator.h"

#include "ScenarioParser.h"
#include "rvlink32.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>

namespace rvsim {

namespace {

// NoAdapter has no reset code, so it falls out of the switch to the no-adapter error.
std::int16_t resetCode(ResetAnswer answer)
{
    switch (answer) {
    case ResetAnswer::NoDevice:
        return RV_RESET_NO_DEVICE;
    case ResetAnswer::Presence:
        return RV_RESET_PRESENCE;
    case ResetAnswer::AlarmingPresence:
        return RV_RESET_ALARMING_PRESENCE;
    case ResetAnswer::Shorted:
        return RV_RESET_SHORTED;
    case ResetAnswer::NoAdapter:
        break;
    }
    return RV_ERROR_NO_ADAPTER;
}

} // namespace

// Every path through reloadFromEnvironment ends in install, so m_world is set before any other
// call.
Simulator::Simulator()
{
    reloadFromEnvironment();
}

Simulator::Session *Simulator::find(std::int32_t handle)
{
    const auto it = m_sessions.find(handle);
    return it == m_sessions.end() ? nullptr : &it->second;
}

Bus &Simulator::busOf(const Session &session)
{
    return m_world->bus(session.type, session.number);
}

// Handles start at 1 and wrap from the int32 maximum back to 1, skipping those still open. With at
// most MaxSessions open, the loop always ends.
std::int32_t Simulator::newHandle()
{
    // Counting up keeps an ended handle from coming back soon after.
    do {
        const std::int32_t handle = m_nextHandle;
        m_nextHandle = handle == std::numeric_limits<std::int32_t>::max() ? 1 : handle + 1;
        if (m_sessions.count(handle) == 0)
            return handle;
    } while (true);
}

std::int32_t Simulator::startSession(std::int16_t portNum, std::int16_t portType, std::int32_t)
{
    if (!World::validPort(portType, portNum))
        return RV_ERROR_BAD_ARGUMENT;
    if (m_sessions.size() >= MaxSessions) {
        // Callers that never end their sessions lose the oldest one, not the new one.
        const auto oldest = std::min_element(
            m_sessions.begin(), m_sessions.end(),
            [](const auto &a, const auto &b) { return a.second.opened < b.second.opened; });
        m_sessions.erase(oldest);
    }
    Session session;
    session.type = portType;
    session.number = portNum;
    // This is a counter, not a time: the eviction above removes the session with the smallest
    // value.
    session.opened = ++m_opened;
    const std::int32_t handle = newHandle();
    m_sessions.emplace(handle, session);
    return handle;
}

std::int16_t Simulator::setup(std::int32_t handle)
{
    const Session *session = find(handle);
    if (session == nullptr)
        return RV_ERROR_BAD_HANDLE;
    // An absent adapter falls out of the switch and reports no connection.
    switch (busOf(*session).state()) {
    case PortState::Ready:
        return RV_SETUP_READY;
    case PortState::Shorted:
        return RV_SETUP_SHORTED;
    case PortState::Absent:
        break;
    }
    return RV_SETUP_NO_CONNECTION;
}

std::int16_t Simulator::endSession(std::int32_t handle)
{
    return m_sessions.erase(handle) == 1 ? 1 : RV_ERROR_BAD_HANDLE;
}

std::int16_t Simulator::touchReset(std::int32_t handle)
{
    const Session *session = find(handle);
    if (session == nullptr)
        return RV_ERROR_BAD_HANDLE;
    return resetCode(busOf(*session).reset(m_clock.now()));
}

std::int16_t Simulator::touchByte(std::int32_t handle, std::int16_t outByte)
{
    const Session *session = find(handle);
    if (session == nullptr)
        return RV_ERROR_BAD_HANDLE;
    // Only the low byte goes on the bus: 0x1FF sends 0xFF.
    const auto out = static_cast<std::uint8_t>(outByte & 0xFF);
    return busOf(*session).touch(out, m_clock.now());
}

std::int16_t Simulator::vemlinkCom(std::int32_t handle, std::int16_t operation, std::int16_t speed)
{
    const Session *session = find(handle);
    if (session == nullptr)
        return RV_ERROR_BAD_HANDLE;
    Bus &bus = busOf(*session);
    if (bus.state() == PortState::Absent)
        return RV_ERROR_NO_ADAPTER;
    // A read ignores speed and returns the bus's current value.
    if (operation == RV_COM_READ)
        return bus.speed;
    if (operation != RV_COM_SET || speed < RV_SPEED_REGULAR || speed > RV_SPEED_LOW)
        return RV_ERROR_BAD_ARGUMENT;
    bus.speed = speed;
    return speed;
}

std::int16_t Simulator::vemlinkLevel(std::int32_t handle, std::int16_t operation,
                                     std::int16_t newLevel)
{
    const Session *session = find(handle);
    if (session == nullptr)
        return RV_ERROR_BAD_HANDLE;
    Bus &bus = busOf(*session);
    if (bus.state() == PortState::Absent)
        return RV_ERROR_NO_ADAPTER;
    // Operation 1 reads the level and 0 writes it; any other value is refused below.
    if (operation == 1)
        return bus.level;
    // Line levels change nothing on a simulated bus; they are only remembered.
    if (operation != 0 || newLevel < 0 || newLevel > 15)
        return RV_ERROR_BAD_ARGUMENT;
    bus.level = newLevel;
    return newLevel;
}

std::int16_t Simulator::search(std::int32_t handle, bool first, bool alarmOnly)
{
    Session *session = find(handle);
    if (session == nullptr)
        return RV_ERROR_BAD_HANDLE;
    // Without first, the search continues from the session's saved state, so callers start a new
    // enumeration by setting first.
    if (first)
        session->search.restart();
    const std::optional<Rom> found =
        busOf(*session).search(session->search, alarmOnly, m_clock.now());
    if (!found)
        return 0;
    // The found ROM becomes the session's selected ROM, which access later uses.
    session->rom = *found;
    return 1;
}

std::int16_t Simulator::rom(std::int32_t handle, std::int16_t *rom)
{
    Session *session = find(handle);
    if (session == nullptr)
        return RV_ERROR_BAD_HANDLE;
    if (rom == nullptr)
        return RV_ERROR_BAD_ARGUMENT;
    // A zero first entry asks for the selected ROM to be copied out; any other array is a ROM to
    // select. Either way, the array must hold session->rom.size() entries.
    if (rom[0] == 0) {
        for (std::size_t i = 0; i < session->rom.size(); ++i)
            rom[i] = session->rom[i];
        return 1;
    }
    // All entries are checked before the session changes, so one value outside 0 to 255 returns 0
    // and keeps the old ROM.
    Rom wanted{};
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (rom[i] < 0 || rom[i] > 0xFF)
            return 0;
        wanted[i] = static_cast<std::uint8_t>(rom[i]);
    }
    session->rom = wanted;
    return 1;
}

std::int16_t Simulator::access(std::int32_t handle)
{
    const Session *session = find(handle);
    if (session == nullptr)
        return RV_ERROR_BAD_HANDLE;
    return busOf(*session).access(session->rom, m_clock.now()) ? 1 : 0;
}

std::int16_t Simulator::programPulse(std::int32_t handle)
{
    const Session *session = find(handle);
    if (session == nullptr)
        return RV_ERROR_BAD_HANDLE;
    // This adapter has no programming voltage: the pulse is refused and nothing happens.
    return busOf(*session).state() == PortState::Absent ? RV_ERROR_NO_ADAPTER : 0;
}

std::int64_t Simulator::clockMilliseconds() const
{
    // A manual clock may be stepped past what 64-bit milliseconds hold: the answer stops there.
    constexpr double Limit = 9223372036854775808.0; // 2^63
    // floor rounds toward minus infinity, so 1.2345 s gives 1234 ms.
    const double milliseconds = std::floor(m_clock.now() * 1000.0);
    if (!(milliseconds < Limit))
        return std::numeric_limits<std::int64_t>::max();
    if (milliseconds < -Limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(milliseconds);
}

// Setting the speed first rebases the clock, so simulated time runs on without a jump and the
// World starts at the current time. Saved search states refer to the old devices, so they are
// restarted.
void Simulator::install(const ScenarioSpec &spec)
{
    m_clock.setSpeed(spec.speed);
    m_world = std::make_unique<World>(spec, EepromStore::defaultFolder(), m_clock.now());
    for (auto &entry : m_sessions)
        entry.second.search.restart();
}

// ScenarioSpec{} has no ports and never passes through the parser's finish, so no default port is
// added.
LoadResult Simulator::failed(std::string error)
{
    install(ScenarioSpec{});
    return LoadResult{false, std::move(error)};
}

LoadResult Simulator::loadScenarioText(std::string_view text, const std::string &name)
{
    const ScenarioParser::Result parsed = ScenarioParser::parse(text, name);
    if (!parsed.ok)
        return failed(parsed.error);
    install(parsed.spec);
    return LoadResult{true, {}};
}

LoadResult Simulator::loadScenarioFile(const std::string &path)
{
    // Binary mode hands the bytes over unchanged; the tokenizer already treats carriage returns as
    // blanks.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return failed(path + ": シナリオ・ファイルを開けません。");
    std::string text;
    char buffer[4096];
    // The last read falls short of the buffer and fails, but gcount still holds the bytes it got.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each chunk, so reading stops soon after the file passes MaxScenarioBytes.
        if (text.size() > MaxScenarioBytes)
            return failed(path + ": シナリオ・ファイルが大きすぎます（1 MiB まで）。");
    }
    // bad marks a read error; reaching end of file only sets eof and fail.
    if (in.bad())
        return failed(path + ": シナリオ・ファイルを読めません。");
    return loadScenarioText(text, path);
}

LoadResult Simulator::reloadFromEnvironment()
{
    const char *path = std::getenv(ScenarioVariable);
    // Empty text parses to a scenario with the default port.
    if (path == nullptr || *path == '\0')
        return loadScenarioText({}, ScenarioVariable);
    LoadResult result = loadScenarioFile(path);
    if (!result.ok)
        std::fprintf(
            stderr,
            "rvlink32: %s\nrvlink32: どのポートにもアダプターがないものとして動作します。\n",
            result.error.c_str());
    return result;
}

void Simulator::powerCycle()
{
    m_world->powerCycle();
}

} // namespace rvsim
