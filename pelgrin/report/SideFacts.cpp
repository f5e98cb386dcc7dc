/*
 * Reads the JSON side file beside the first listed recording and turns known board keys, every
 * pack key and the program that wrote the file into label and value pairs. There is no error path.
 * No files, a side path equal to the recording, a file over the size limit, a file that cannot be
 * opened, or JSON that is not an object each give fewer facts or none.
 */
#include "SideFacts.h"

#include "BdfWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("SideFacts", text);
}

// 1 MiB, that is 1048576 bytes; larger side files are skipped whole.
constexpr qint64 kLargestFile = 1024 * 1024;

// Strings come through unchanged and numbers with up to 12 significant digits, so 10 gives "10"
// and 0.1 gives "0.1". Bools, arrays, objects and null give an empty string, which the callers
// skip.
QString text(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 12);
    return {};
}

} // namespace

SideFacts::Facts SideFacts::read(const QStringList &files)
{
    Facts facts;
    if (files.isEmpty())
        return facts;
    QFile file(BdfWriter::sideFilePath(files.first()));
    // The same path as the recording means there is no separate side file, and the recording
    // itself is not read as JSON.
    if (file.fileName() == files.first() || file.size() > kLargestFile ||
        !file.open(QIODevice::ReadOnly))
        return facts;
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject board = json.value(QStringLiteral("board")).toObject();
    // QT_TRANSLATE_NOOP only marks the labels for extraction; tr translates them later in the same
    // "SideFacts" context. The unit follows the value, so a sense resistor of 10 gives "10 mΩ".
    const struct
    {
        const char *key;
        const char *label;
        const char *unit;
    } known[] = {
        {"rom", QT_TRANSLATE_NOOP("SideFacts", "デバイス ROM"), ""},
        {"senseResistorMilliohm", QT_TRANSLATE_NOOP("SideFacts", "センス抵抗"), " mΩ"},
        {"ratedCapacityMah", QT_TRANSLATE_NOOP("SideFacts", "定格容量"), " mAh"},
    };
    for (const auto &k : known) {
        const QString value = text(board.value(QLatin1String(k.key)));
        if (!value.isEmpty())
            facts.emplace_back(tr(k.label), value + QString::fromUtf8(k.unit));
    }
    const QJsonObject pack = json.value(QStringLiteral("pack")).toObject();
    // Every scalar pack entry becomes a row labelled with its own key, in the object's iteration
    // order.
    for (auto it = pack.begin(); it != pack.end(); ++it) {
        const QString value = text(it.value());
        if (!value.isEmpty())
            facts.emplace_back(tr("パック: %1").arg(it.key()), value);
    }
    const QJsonObject program = json.value(QStringLiteral("program")).toObject();
    // Name and version are joined; one of them missing leaves the other after trimming, and both
    // missing adds no row.
    const QString writer =
        QStringLiteral("%1 %2").arg(text(program.value(QStringLiteral("name"))),
                                    text(program.value(QStringLiteral("version"))));
    if (!writer.trimmed().isEmpty())
        facts.emplace_back(tr("記録を書いたプログラム"), writer.trimmed());
    return facts;
}
