#include "AdapterLibrary.h"

#include "LibraryLocator.h"

#include <QDir>

#include <memory>
#include <type_traits>

// A call made while the library is not bound answers like an adapter that is not there.
static constexpr std::int16_t NotBound = -1;

using StartSessionFn = std::int32_t (*)(std::int16_t, std::int16_t, std::int32_t);
using HandleFn = std::int16_t (*)(std::int32_t);
using TouchByteFn = std::int16_t (*)(std::int32_t, std::int16_t);
using ComFn = std::int16_t (*)(std::int32_t, std::int16_t, std::int16_t);
using LevelFn = std::int16_t (*)(std::int32_t, std::int16_t, std::int16_t, std::int16_t);
using StateFn = std::int16_t (*)(std::int32_t, std::int32_t);
using RomFn = std::int16_t (*)(std::int32_t, std::int32_t, std::int16_t *);

struct AdapterLibrary::Functions
{
    StartSessionFn startSession = nullptr;
    HandleFn setup = nullptr;
    HandleFn endSession = nullptr;
    HandleFn touchReset = nullptr;
    TouchByteFn touchByte = nullptr;
    ComFn vemlinkCom = nullptr;
    LevelFn vemlinkLevel = nullptr;
    StateFn first = nullptr;
    StateFn next = nullptr;
    StateFn firstAlarm = nullptr;
    StateFn nextAlarm = nullptr;
    RomFn rom = nullptr;
    StateFn access = nullptr;
    HandleFn programPulse = nullptr;
};

AdapterLibrary::AdapterLibrary(QString fileName) : m_fileName(std::move(fileName)) {}

AdapterLibrary::~AdapterLibrary()
{
    // The library stays mapped until the process ends: the simulated board may still
    // hold state that a late call expects.
}

QString AdapterLibrary::defaultFileName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("RVLINK32.DLL");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("librvlink32.dylib");
#else
    return QStringLiteral("librvlink32.so");
#endif
}

QStringList AdapterLibrary::programFolders()
{
    return LibraryLocator::programFolders();
}

bool AdapterLibrary::ensureLoaded()
{
    if (m_fn)
        return true;
    if (!LibraryLocator::load(m_library, m_fileName, m_error))
        return false;
    if (!resolveAll()) {
        m_library.unload();
        return false;
    }
    return true;
}

bool AdapterLibrary::resolveAll()
{
    auto fn = std::make_unique<Functions>();
    QStringList missing;
    auto bind = [&](auto &slot, const char *name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(m_library.resolve(name));
        if (!slot)
            missing << QString::fromLatin1(name);
    };
    bind(fn->startSession, "RvExtendedStartSession");
    bind(fn->setup, "RvSetup");
    bind(fn->endSession, "RvEndSession");
    bind(fn->touchReset, "RvTouchReset");
    bind(fn->touchByte, "RvTouchByte");
    bind(fn->vemlinkCom, "RvVemlinkCom");
    bind(fn->vemlinkLevel, "RvVemlinkLevel");
    bind(fn->first, "RvFirst");
    bind(fn->next, "RvNext");
    bind(fn->firstAlarm, "RvFirstAlarm");
    bind(fn->nextAlarm, "RvNextAlarm");
    bind(fn->rom, "RvRom");
    bind(fn->access, "RvAccess");
    bind(fn->programPulse, "RvProgramPulse");
    if (!missing.isEmpty()) {
        m_error = QStringLiteral("%1: missing operations: %2")
                      .arg(QDir::toNativeSeparators(m_library.fileName()),
                           missing.join(QStringLiteral(", ")));
        return false;
    }
    m_fn = std::move(fn);
    m_error.clear();
    return true;
}

std::int32_t AdapterLibrary::RvExtendedStartSession(std::int16_t portNum, std::int16_t portType,
                                                    std::int32_t options)
{
    return ensureLoaded() ? m_fn->startSession(portNum, portType, options) : 0;
}

std::int16_t AdapterLibrary::RvSetup(std::int32_t handle)
{
    return ensureLoaded() ? m_fn->setup(handle) : NotBound;
}

std::int16_t AdapterLibrary::RvEndSession(std::int32_t handle)
{
    return ensureLoaded() ? m_fn->endSession(handle) : NotBound;
}

std::int16_t AdapterLibrary::RvTouchReset(std::int32_t handle)
{
    return ensureLoaded() ? m_fn->touchReset(handle) : NotBound;
}

std::int16_t AdapterLibrary::RvTouchByte(std::int32_t handle, std::int16_t outByte)
{
    // An absent adapter reads like a silent bus.
    return ensureLoaded() ? m_fn->touchByte(handle, outByte) : std::int16_t{0xFF};
}

std::int16_t AdapterLibrary::RvVemlinkCom(std::int32_t handle, std::int16_t operation,
                                          std::int16_t speed)
{
    return ensureLoaded() ? m_fn->vemlinkCom(handle, operation, speed) : NotBound;
}

std::int16_t AdapterLibrary::RvVemlinkLevel(std::int32_t handle, std::int16_t operation,
                                            std::int16_t newLevel, std::int16_t primeFor)
{
    return ensureLoaded() ? m_fn->vemlinkLevel(handle, operation, newLevel, primeFor) : NotBound;
}

std::int16_t AdapterLibrary::RvFirst(std::int32_t handle, std::int32_t state)
{
    return ensureLoaded() ? m_fn->first(handle, state) : std::int16_t{0};
}

std::int16_t AdapterLibrary::RvNext(std::int32_t handle, std::int32_t state)
{
    return ensureLoaded() ? m_fn->next(handle, state) : std::int16_t{0};
}

std::int16_t AdapterLibrary::RvFirstAlarm(std::int32_t handle, std::int32_t state)
{
    return ensureLoaded() ? m_fn->firstAlarm(handle, state) : std::int16_t{0};
}

std::int16_t AdapterLibrary::RvNextAlarm(std::int32_t handle, std::int32_t state)
{
    return ensureLoaded() ? m_fn->nextAlarm(handle, state) : std::int16_t{0};
}

std::int16_t AdapterLibrary::RvRom(std::int32_t handle, std::int32_t state,
                                   std::array<std::int16_t, 8> &rom)
{
    return ensureLoaded() ? m_fn->rom(handle, state, rom.data()) : std::int16_t{0};
}

std::int16_t AdapterLibrary::RvAccess(std::int32_t handle, std::int32_t state)
{
    return ensureLoaded() ? m_fn->access(handle, state) : std::int16_t{0};
}

std::int16_t AdapterLibrary::RvProgramPulse(std::int32_t handle)
{
    return ensureLoaded() ? m_fn->programPulse(handle) : NotBound;
}
