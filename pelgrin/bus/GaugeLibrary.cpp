#include "GaugeLibrary.h"

#include "LibraryLocator.h"

#include <QCoreApplication>
#include <QDir>

GaugeLibrary::GaugeLibrary(QString fileName) : m_fileName(std::move(fileName)) {}

QString GaugeLibrary::defaultFileName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("tarnell2_1.dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("libtarnell2_1.dylib");
#else
    return QStringLiteral("libtarnell2_1.so");
#endif
}

bool GaugeLibrary::ensureLoaded()
{
    if (m_function)
        return true;
    // A library that was not there at the first call is not looked for at every refresh.
    if (m_tried)
        return false;
    m_tried = true;
    if (!LibraryLocator::load(m_library, m_fileName, m_error))
        return false;
    m_function = reinterpret_cast<tarnell20header::TarnellFunction>(
        m_library.resolve(tarnell20header::FunctionName));
    if (!m_function) {
        m_error = QCoreApplication::translate("GaugeLibrary", "%1 に %2 がありません。")
                      .arg(QDir::toNativeSeparators(m_library.fileName()),
                           QString::fromLatin1(tarnell20header::FunctionName));
        m_library.unload();
        return false;
    }
    m_error.clear();
    return true;
}

std::int32_t GaugeLibrary::Tarnell(tarnell20header::TarnellRecord &record)
{
    if (!ensureLoaded())
        return tarnell20header::ResultRefused;
    return m_function(&record);
}
