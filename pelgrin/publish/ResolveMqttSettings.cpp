#include "ResolveMqttSettings.h"

#include "SecretStore.h"

#include <QCoreApplication>

namespace {

bool readFromStore(const WindowMqttSettings &settings, SecretStore &store, QString *password,
                   QString *problem)
{
    const std::shared_ptr<SecretReply> reply = store.read(settings.secretKey());
    reply->waitForFinished();
    switch (reply->outcome()) {
    case SecretReply::Outcome::Done:
        *password = reply->password();
        return true;
    case SecretReply::Outcome::NotFound:
        *problem = QCoreApplication::translate(
            "ResolveMqttSettings", "MQTT のパスワードが秘密の保管庫にありません。「ファイル」→"
                                   "「MQTT 発行...」でもう一度入力してください。");
        return false;
    case SecretReply::Outcome::Unavailable:
        *problem =
            QCoreApplication::translate(
                "ResolveMqttSettings",
                "秘密の保管庫が応答しないため MQTT のパスワードを読めません（%1）。「ファイル」"
                "→「MQTT 発行...」でパスワード・ファイルを選んでください。")
                .arg(reply->problem());
        return false;
    default:
        *problem = QCoreApplication::translate("ResolveMqttSettings",
                                               "秘密の保管庫から MQTT のパスワードを読めません: %1")
                       .arg(reply->problem());
        return false;
    }
}

} // namespace

bool resolveMqttSettings(const WindowMqttSettings &settings, SecretStore &store, MqttSettings *out,
                         QString *problem, QStringList *warnings)
{
    MqttSettings ready;
    if (!settings.check(&ready, problem))
        return false;
    switch (settings.passwordSource) {
    case WindowMqttSettings::PasswordSource::SecretStore:
        if (!readFromStore(settings, store, &ready.password, problem))
            return false;
        break;
    case WindowMqttSettings::PasswordSource::File: {
        if (!MqttSettings::readPasswordFile(settings.passwordFile, &ready.password, problem))
            return false;
        const QString warning = MqttSettings::passwordFileWarning(settings.passwordFile);
        if (warnings && !warning.isEmpty())
            warnings->append(warning);
        break;
    }
    default:
        break;
    }
    *out = ready;
    return true;
}
