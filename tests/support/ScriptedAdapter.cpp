/*
 * Plays the adapter library for tests: every Rv call appends one text line to calls, sessions get
 * handles counting up from 100, RvSetup answers from setupAnswers by the session's (type, port),
 * and the four search calls walk roms while RvRom reads or overwrites the ROM last found. A test
 * fills the public answer fields before the code under test runs and afterwards reads calls, whole
 * or through callsStartingWith, to check order and arguments.
 */
#include "ScriptedAdapter.h"

QStringList ScriptedAdapter::callsStartingWith(const QString &prefix) const
{
    QStringList matching;
    for (const auto &call : calls)
        if (call.startsWith(prefix))
            matching << call;
    return matching;
}

std::int32_t ScriptedAdapter::RvExtendedStartSession(std::int16_t portNum, std::int16_t portType,
                                                     std::int32_t)
{
    // Post-increment, so the first session gets 100 and the next 101; handles are not reused after
    // RvEndSession. The key is stored as (portType, portNum) to match setupAnswers, while the
    // logged text lists the port first.
    const std::int32_t handle = m_nextHandle++;
    m_sessions[handle] = {portType, portNum};
    calls << QStringLiteral("RvExtendedStartSession(%1,%2)=%3")
                 .arg(portNum)
                 .arg(portType)
                 .arg(handle);
    return handle;
}

std::int16_t ScriptedAdapter::RvSetup(std::int32_t handle)
{
    // An unknown handle, or a (type, port) pair missing from setupAnswers, answers 0.
    std::int16_t answer = 0;
    const auto session = m_sessions.find(handle);
    if (session != m_sessions.end()) {
        const auto it = setupAnswers.find(session->second);
        answer = it == setupAnswers.end() ? std::int16_t{0} : it->second;
    }
    calls << QStringLiteral("RvSetup(%1)=%2").arg(handle).arg(answer);
    return answer;
}

std::int16_t ScriptedAdapter::RvEndSession(std::int32_t handle)
{
    calls << QStringLiteral("RvEndSession(%1)").arg(handle);
    // Erasing a handle that has no session changes nothing, and the call still reports 1.
    m_sessions.erase(handle);
    return 1;
}

std::int16_t ScriptedAdapter::RvTouchReset(std::int32_t)
{
    calls << QStringLiteral("RvTouchReset");
    return resetAnswer;
}

std::int16_t ScriptedAdapter::RvTouchByte(std::int32_t, std::int16_t outByte)
{
    // Logs the byte as two uppercase hex digits, e.g. 0xCC gives "RvTouchByte(CC)".
    calls << QStringLiteral("RvTouchByte(%1)")
                 .arg(QStringLiteral("%1").arg(outByte, 2, 16, QLatin1Char('0')).toUpper());
    if (touchAnswers.empty())
        return 0xFF;
    const std::int16_t answer = touchAnswers.front();
    touchAnswers.pop_front();
    return answer;
}

std::int16_t ScriptedAdapter::RvVemlinkCom(std::int32_t, std::int16_t operation, std::int16_t speed)
{
    calls << QStringLiteral("RvVemlinkCom(%1,%2)").arg(operation).arg(speed);
    return speedAnswer;
}

std::int16_t ScriptedAdapter::RvVemlinkLevel(std::int32_t, std::int16_t operation,
                                             std::int16_t newLevel, std::int16_t primeFor)
{
    calls << QStringLiteral("RvVemlinkLevel(%1,%2,%3)").arg(operation).arg(newLevel).arg(primeFor);
    return 1;
}

std::int16_t ScriptedAdapter::searchStep(bool first)
{
    // RvFirst and RvFirstAlarm both restart here, so normal and alarm searches share one list and
    // one position.
    if (first)
        m_searchPos = 0;
    // An endless search finds the same ROM on every step and never returns 0, whatever roms holds.
    if (endlessSearch) {
        m_current = {0x28, 1, 2, 3, 4, 5, 6, 7};
        return 1;
    }
    // Past the last entry the search ends with 0 and m_current keeps the last ROM found.
    if (m_searchPos >= roms.size())
        return 0;
    m_current = roms[m_searchPos++];
    return 1;
}

std::int16_t ScriptedAdapter::RvFirst(std::int32_t, std::int32_t)
{
    calls << QStringLiteral("RvFirst");
    return searchStep(true);
}

std::int16_t ScriptedAdapter::RvNext(std::int32_t, std::int32_t)
{
    calls << QStringLiteral("RvNext");
    return searchStep(false);
}

std::int16_t ScriptedAdapter::RvFirstAlarm(std::int32_t, std::int32_t)
{
    calls << QStringLiteral("RvFirstAlarm");
    return searchStep(true);
}

std::int16_t ScriptedAdapter::RvNextAlarm(std::int32_t, std::int32_t)
{
    calls << QStringLiteral("RvNextAlarm");
    return searchStep(false);
}

std::int16_t ScriptedAdapter::RvRom(std::int32_t, std::int32_t, std::array<std::int16_t, 8> &rom)
{
    // A zero first byte asks for the current ROM; any other content is a write, logged as eight
    // hex bytes, e.g. "RvRom(set 28 01 02 03 04 05 06 07)=1", and stored as current whatever
    // romSetAnswer reports.
    if (rom[0] == 0) {
        rom = m_current;
        calls << QStringLiteral("RvRom(get)");
        return 1;
    }
    QStringList bytes;
    for (auto b : rom)
        bytes << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    calls << QStringLiteral("RvRom(set %1)=%2").arg(bytes.join(QLatin1Char(' '))).arg(romSetAnswer);
    m_current = rom;
    return romSetAnswer;
}

std::int16_t ScriptedAdapter::RvAccess(std::int32_t, std::int32_t)
{
    calls << QStringLiteral("RvAccess");
    return 1;
}

std::int16_t ScriptedAdapter::RvProgramPulse(std::int32_t)
{
    calls << QStringLiteral("RvProgramPulse");
    return 1;
}
