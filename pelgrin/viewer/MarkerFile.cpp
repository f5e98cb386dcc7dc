/*
 * Reads and writes a recording's markers as a small JSON object holding a "version", an optional
 * "current" pair and a "pairs" array of named ones, each with finite ends in seconds. Loading
 * drops malformed entries instead of failing, and saving empty content removes the file.
 */
#include "MarkerFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>

namespace {

// Written into every saved file as "version"; load does not check it.
constexpr int kVersion = 1;

QString tr(const char *text)
{
    return QCoreApplication::translate("MarkerFile", text);
}

QJsonObject toJson(const MarkerFile::Pair &pair)
{
    QJsonObject object{{QStringLiteral("from"), pair.from}, {QStringLiteral("to"), pair.to}};
    if (!pair.name.isEmpty())
        object.insert(QStringLiteral("name"), pair.name);
    return object;
}

std::optional<MarkerFile::Pair> fromJson(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue from = object.value(QStringLiteral("from"));
    const QJsonValue to = object.value(QStringLiteral("to"));
    // Both ends must be JSON numbers and finite; a pair with a missing, textual or non-finite end
    // is rejected rather than read as zero.
    if (!from.isDouble() || !to.isDouble() || !std::isfinite(from.toDouble()) ||
        !std::isfinite(to.toDouble()))
        return std::nullopt;
    return MarkerFile::Pair{object.value(QStringLiteral("name")).toString(), from.toDouble(),
                            to.toDouble()};
}

} // namespace

QString MarkerFile::pathFor(const QString &recording)
{
    return recording + QStringLiteral(".markers.json");
}

std::optional<MarkerFile::Content> MarkerFile::load(const QString &path, QString *reason)
{
    QFile file(path);
    // An absent file is not an error: it yields empty content, so a recording without markers
    // opens with none.
    if (!file.exists())
        return Content{};
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &error);
    // Parse errors and a top-level array or scalar both end here; the parse error's details are
    // not used.
    if (!json.isObject()) {
        *reason = tr("マーカーのファイルの形式が正しくありません。");
        return std::nullopt;
    }
    Content content;
    const QJsonObject root = json.object();
    if (root.contains(QStringLiteral("current")))
        content.current = fromJson(root.value(QStringLiteral("current")));
    // Named pairs need a name and valid ends; a bad one is skipped, not fatal.
    for (const QJsonValue &value : root.value(QStringLiteral("pairs")).toArray())
        if (const auto pair = fromJson(value); pair && !pair->name.isEmpty())
            content.named.push_back(*pair);
    return content;
}

bool MarkerFile::save(const QString &path, const Content &content, QString *reason)
{
    // Reports success when the file was already absent; only a failed removal is an error.
    if (!content.current && content.named.empty()) {
        if (!QFile::exists(path) || QFile::remove(path))
            return true;
        *reason = tr("古いマーカーのファイルを削除できません。");
        return false;
    }
    QJsonObject root{{QStringLiteral("version"), kVersion}};
    if (content.current)
        root.insert(QStringLiteral("current"), toJson(*content.current));
    QJsonArray pairs;
    for (const Pair &pair : content.named)
        pairs.append(toJson(pair));
    root.insert(QStringLiteral("pairs"), pairs);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old markers in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(root).toJson(QJsonDocument::Indented)) < 0 || !file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}
