#include "MqttSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("MqttSettings", text);
}

} // namespace

bool MqttSettings::parseUrl(const QString &url, MqttSettings &settings, QString *reason)
{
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

bool MqttSettings::readPasswordFile(const QString &path, QString *password, QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = tr("パスワード・ファイル「%1」を読めません: %2").arg(path, file.errorString());
        return false;
    }
    QByteArray line = file.readLine(4096);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    *password = QString::fromUtf8(line);
    return true;
}

QString MqttSettings::passwordFileWarning(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || (info.permissions() & (QFile::ReadGroup | QFile::ReadOther)) == 0)
        return {};
    return tr("パスワード・ファイル「%1」は所有者以外も読めます。chmod 600 で所有者だけが"
              "読めるようにしてください。")
        .arg(path);
}

int MqttSettings::expireAfterFor(double sampleSeconds, double rateHz)
{
    constexpr double kLeastSeconds = 60.0;
    const double rateSeconds = rateHz > 0.0 ? 1.0 / rateHz : 0.0;
    return int(std::ceil(std::max(kLeastSeconds, 3.0 * std::max(sampleSeconds, rateSeconds))));
}
