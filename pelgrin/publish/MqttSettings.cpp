/*
 * Static helpers that check MQTT settings and turn them into values for the command line and the
 * publisher. They translate messages, split a broker URL into tls, host and port, and take the
 * first line of a password file as the password. They also judge topic prefixes and rates, warn
 * when a password file is readable by others, and derive how long Home Assistant waits before
 * showing a sensor unavailable.
 */
#include "MqttSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTranslator>
#include <QUrl>

#include <algorithm>
#include <cmath>

QString MqttSettings::translated(const char *context, const char *text,
                                 const QTranslator *translator)
{
    // A given translator returns an empty string when it has no entry, so the untranslated source
    // text is used instead.
    if (!translator)
        return QCoreApplication::translate(context, text);
    const QString found = translator->translate(context, text);
    return found.isEmpty() ? QString::fromUtf8(text) : found;
}

bool MqttSettings::parseUrl(const QString &url, MqttSettings &settings, QString *reason,
                            const QTranslator *translator)
{
    const auto tr = [translator](const char *text) {
        return translated("MqttSettings", text, translator);
    };
    // Strict parsing refuses malformed URLs, and only the mqtt and mqtts schemes pass.
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme();
    if (!parsed.isValid() ||
        (scheme != QLatin1String("mqtt") && scheme != QLatin1String("mqtts"))) {
        *reason =
            tr("MQTT の URL は mqtt://ホスト[:ポート] または mqtts://ホスト[:ポート] です: %1")
                .arg(url);
        return false;
    }
    if (parsed.host().isEmpty()) {
        *reason = tr("MQTT の URL にホストがありません: %1").arg(url);
        return false;
    }
    if (!parsed.path().isEmpty() && parsed.path() != QLatin1String("/")) {
        *reason = tr("MQTT の URL にパスは指定できません: %1").arg(url);
        return false;
    }
    if (!parsed.userInfo().isEmpty()) {
        *reason = tr("MQTT の URL に利用者名やパスワードは書けません。--mqtt-user と "
                     "--mqtt-password-file を使ってください。");
        return false;
    }
    settings.tls = scheme == QLatin1String("mqtts");
    settings.host = parsed.host();
    settings.port = parsed.port(settings.tls ? TlsPort : PlainPort);
    return true;
}

bool MqttSettings::readPasswordFile(const QString &path, QString *password, QString *reason,
                                    const QTranslator *translator)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = translated("MqttSettings",
                             QT_TRANSLATE_NOOP("MqttSettings",
                                               "パスワード・ファイル「%1」を読めません: %2"),
                             translator)
                      .arg(path, file.errorString());
        return false;
    }
    // Only the first line is read, up to a bounded length. Trailing newline and carriage return
    // are stripped, so "secret\r\n" gives "secret", and an empty file gives an empty password.
    QByteArray line = file.readLine(4096);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    *password = QString::fromUtf8(line);
    return true;
}

bool MqttSettings::isUsableTopicPrefix(const QString &prefix)
{
    // Refuses the wildcards + and #, NUL, a leading or trailing slash and an empty level. For
    // example, "a//b", "x/" and "a/#" fail, while "lab/bench2" passes.
    return !prefix.isEmpty() && !prefix.contains(QLatin1Char('+')) &&
           !prefix.contains(QLatin1Char('#')) && !prefix.contains(QChar(0)) &&
           !prefix.startsWith(QLatin1Char('/')) && !prefix.endsWith(QLatin1Char('/')) &&
           !prefix.contains(QStringLiteral("//"));
}

bool MqttSettings::isUsableRate(double rateHz)
{
    return rateHz > 0.0 && rateHz <= HighestRateHz;
}

QString MqttSettings::passwordFileWarning(const QString &path, const QTranslator *translator)
{
    const QFileInfo info(path);
    // A missing file gives no warning here; readPasswordFile reports it.
    if (!info.exists())
        return {};
    const QFile::Permissions others = QFile::ReadGroup | QFile::ReadOther;
    // Either the group or the other read bit is enough: mode 640 warns, 600 does not.
    if (!(info.permissions() & others))
        return {};
    return translated("MqttSettings",
                      QT_TRANSLATE_NOOP("MqttSettings",
                                        "パスワード・ファイル「%1」は他の利用者も読めます。"
                                        "「chmod 600」で持ち主だけが読めるようにしてください。"),
                      translator)
        .arg(path);
}

// The result is three times the longer of the sample interval and the publishing period, at least
// 60 seconds and rounded up. For example, samples every 30 s at 1 Hz give 90, and samples every 2
// s at 0.05 Hz give max(60, 3×20) = 60. A rate of 0 or less leaves only the sample interval.
int MqttSettings::expireAfterFor(double sampleSeconds, double rateHz)
{
    constexpr double kLeastSeconds = 60.0;
    const double rateSeconds = rateHz > 0.0 ? 1.0 / rateHz : 0.0;
    return int(std::ceil(std::max(kLeastSeconds, 3.0 * std::max(sampleSeconds, rateSeconds))));
}
