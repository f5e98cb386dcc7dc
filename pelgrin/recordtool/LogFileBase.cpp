#include "LogFileBase.h"

#include "DiskLogFileAccess.h"
#include "LogFileWriter.h"
#include "LogFormat.h"
#include "Recorder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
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

bool Create(const QString &fileName, QString *reason)
{
    const QDir folder = QFileInfo(fileName).absoluteDir();
    if (!folder.exists() && !QDir().mkpath(folder.absolutePath())) {
        *reason = QCoreApplication::translate("Recorder", "フォルダ「%1」を作成できません。")
                      .arg(QDir::toNativeSeparators(folder.absolutePath()));
        return false;
    }
    bool converted = false;
    const QByteArray header = LogFormat::Encode(LogFormat::Header(), &converted);
    if (!converted) {
        *reason = QCoreApplication::translate("Recorder", "Shift_JIS の文字変換が使えません。");
        return false;
    }
    DiskLogFileAccess disk;
    LogFileWriter writer(disk);
    return writer.write(fileName, {}, header, false, true, reason);
}

} // namespace LogFileBase
