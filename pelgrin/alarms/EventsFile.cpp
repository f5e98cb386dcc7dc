/*
 * Writes one CSV line for each alarm that fires, in a file beside the log. fileName derives the
 * path from the log's base name. field quotes a value only when CSV needs it. append creates the
 * folder if it is missing and opens the file for appending. It writes a byte-order mark and header
 * only into an empty file, then one CRLF-ended line of four quoted fields. Any failure returns
 * false and sets *reason.
 */
#include "EventsFile.h"

#include "Alarm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString EventsFile::fileName(const QString &logFileBase)
{
    return logFileBase + QStringLiteral(".events.csv");
}

QString EventsFile::field(const QString &text)
{
    // Only a comma, double quote or line break forces quoting. For example, say "hi" becomes "say
    // ""hi""", and plain text passes through unchanged.
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool EventsFile::append(const QString &logFileBase, const QString &stamp, const Alarm &alarm,
                        const QString &value, unsigned actionsTaken, QString *reason)
{
    const QString name = fileName(logFileBase);
    const QDir folder = QFileInfo(name).absoluteDir();
    // mkpath runs only when the folder is missing; if it fails, the reason names the folder in
    // native separators.
    if (!folder.exists() && !QDir().mkpath(folder.absolutePath())) {
        *reason = QCoreApplication::translate("EventsFile", "フォルダ「%1」を作成できません。")
                      .arg(QDir::toNativeSeparators(folder.absolutePath()));
        return false;
    }
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        *reason = file.errorString();
        return false;
    }
    QString text;
    // In append mode the size is the existing length, so only a new or empty file gets the mark
    // and header.
    if (file.size() == 0) {
        text = QChar(0xFEFF) + QCoreApplication::translate("EventsFile", "時刻,条件,値,動作") +
               QStringLiteral("\r\n");
    }
    text += QStringList{field(stamp), field(alarm.condition.description()), field(value),
                        field(Alarm::actionsText(actionsTaken))}
                .join(QLatin1Char(','));
    text += QStringLiteral("\r\n");
    const QByteArray bytes = text.toUtf8();
    // A short write or a failed flush counts as failure, with QFile's error string as the reason.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}
