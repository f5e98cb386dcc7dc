#pragma once

#include "GaugeApi.h"

#include <QLibrary>

// The fuel-gauge library tarnell2_1 bound by file name at its first use, found as
// LibraryLocator says (beside the program, the installation's library folder, the system's
// library path; never the current folder). Once bound it stays mapped, since the library
// keeps its tables between calls for the whole process.
class GaugeLibrary : public GaugeApi
{
public:
    explicit GaugeLibrary(QString fileName = defaultFileName());

    static QString defaultFileName();

    bool ensureLoaded() override;
    QString loadError() const override { return m_error; }
    std::int32_t Tarnell(tarnell20header::TarnellRecord &record) override;

private:
    QString m_fileName;
    QString m_error;
    QLibrary m_library;
    tarnell20header::TarnellFunction m_function = nullptr;
    bool m_tried = false;
};
