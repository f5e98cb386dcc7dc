#pragma once

#include "AdapterApi.h"

#include <QLibrary>
#include <QStringList>

#include <memory>

// The adapter library bound by file name at its first use, found as LibraryLocator says.
// A load error names every place tried.
class AdapterLibrary : public AdapterApi
{
public:
    explicit AdapterLibrary(QString fileName = defaultFileName());
    ~AdapterLibrary() override;

    static QString defaultFileName();
    // The folders searched before the system's library path, in order.
    static QStringList programFolders();

    bool ensureLoaded() override;
    QString loadError() const override { return m_error; }
    QString libraryName() const override { return m_fileName; }

    std::int32_t RvExtendedStartSession(std::int16_t portNum, std::int16_t portType,
                                        std::int32_t options) override;
    std::int16_t RvSetup(std::int32_t handle) override;
    std::int16_t RvEndSession(std::int32_t handle) override;
    std::int16_t RvTouchReset(std::int32_t handle) override;
    std::int16_t RvTouchByte(std::int32_t handle, std::int16_t outByte) override;
    std::int16_t RvVemlinkCom(std::int32_t handle, std::int16_t operation,
                              std::int16_t speed) override;
    std::int16_t RvVemlinkLevel(std::int32_t handle, std::int16_t operation, std::int16_t newLevel,
                                std::int16_t primeFor) override;
    std::int16_t RvFirst(std::int32_t handle, std::int32_t state) override;
    std::int16_t RvNext(std::int32_t handle, std::int32_t state) override;
    std::int16_t RvFirstAlarm(std::int32_t handle, std::int32_t state) override;
    std::int16_t RvNextAlarm(std::int32_t handle, std::int32_t state) override;
    std::int16_t RvRom(std::int32_t handle, std::int32_t state,
                       std::array<std::int16_t, 8> &rom) override;
    std::int16_t RvAccess(std::int32_t handle, std::int32_t state) override;
    std::int16_t RvProgramPulse(std::int32_t handle) override;

private:
    struct Functions;

    bool resolveAll();

    QString m_fileName;
    QString m_error;
    QLibrary m_library;
    std::unique_ptr<Functions> m_fn;
};
