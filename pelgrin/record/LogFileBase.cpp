#include "LogFileBase.h"

#include "Recorder.h"

#include <QDateTime>
#include <QFileInfo>

namespace LogFileBase {

namespace {

bool taken(const QString &base)
{
    return QFileInfo::exists(base + Recorder::Extension) ||
           QFileInfo::exists(base + QStringLiteral("1") + Recorder::Extension);
}

} // namespace

QString Unused(const QString &base)
{
    if (!taken(base))
        return base;
    constexpr int kLastNumber = 9999;
    for (int n = 2; n <= kLastNumber; ++n) {
        const QString candidate = QStringLiteral("%1-%2").arg(base).arg(n);
        if (!taken(candidate))
            return candidate;
    }
    // Thousands of runs on one name: the time of day keeps this one apart.
    return base + QDateTime::currentDateTime().toString(QStringLiteral("-yyyyMMdd-HHmmss"));
}

} // namespace LogFileBase
