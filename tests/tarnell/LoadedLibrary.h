#pragma once

#include "tarnell20header.h"

#include <QLibrary>
#include <QtTest>

// The built library, loaded by its file path and resolved by name through the program's
// own declaration, the way its users call it.
class LoadedLibrary
{
public:
    LoadedLibrary() : m_library(QStringLiteral(TARNELL_LIBRARY_PATH)) {}

    bool load()
    {
        if (!m_library.load()) {
            qWarning("%s", qPrintable(m_library.errorString()));
            return false;
        }
        m_tarnell = reinterpret_cast<tarnell20header::TarnellFunction>(
            m_library.resolve(tarnell20header::FunctionName));
        return m_tarnell != nullptr;
    }

    std::int32_t call(tarnell20header::TarnellRecord *record) const { return m_tarnell(record); }

private:
    QLibrary m_library;
    tarnell20header::TarnellFunction m_tarnell = nullptr;
};
