/*
 * Turns the window's kept publishing settings into broker settings ready to publish with, either
 * at once or through a callback. Both paths share resolveAllButStore, which checks the fields and
 * reads a file password. They also share passwordFrom, which maps a secret-store reply to the
 * password or to a text for the notice band. The synchronous path waits on the reply with a nested
 * event loop. The later path waits for the reply's finished signal, or answers at once when no
 * store read is needed or the reply has already finished.
 */
#include "ResolveMqttSettings.h"

#include "SecretStore.h"

#include <QCoreApplication>

namespace {

bool passwordFrom(const SecretReply &reply, QString *password, QString *problem)
{
    // Done gives the password. NotFound and Unavailable each point the user at the menu entry that
    // repairs it. Failed, and any other outcome, falls to the generic text with the service's own
    // words.
    switch (reply.outcome()) {
    case SecretReply::Outcome::Done:
        *password = reply.password();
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
                .arg(reply.problem());
        return false;
    default:
        *problem = QCoreApplication::translate("ResolveMqttSettings",
                                               "秘密の保管庫から MQTT のパスワードを読めません: %1")
                       .arg(reply.problem());
        return false;
    }
}

// Everything but a password from the store: the file's is read here.
bool resolveAllButStore(const WindowMqttSettings &settings, MqttSettings *ready, QString *problem,
                        QStringList *warnings)
{
    if (!settings.check(ready, problem))
        return false;
    // Only a file source is handled here; a store source is read by the callers, and None needs no
    // password.
    if (settings.passwordSource != WindowMqttSettings::PasswordSource::File)
        return true;
    if (!MqttSettings::readPasswordFile(settings.passwordFile, &ready->password, problem))
        return false;
    const QString warning = MqttSettings::passwordFileWarning(settings.passwordFile);
    if (!warning.isEmpty())
        warnings->append(warning);
    return true;
}

} // namespace

bool resolveMqttSettings(const WindowMqttSettings &settings, SecretStore &store, MqttSettings *out,
                         QString *problem, QStringList *warnings)
{
    MqttSettings ready;
    // Warnings are collected apart and handed over only on success, so a failed store read adds
    // none and out stays untouched.
    QStringList found;
    if (!resolveAllButStore(settings, &ready, problem, &found))
        return false;
    if (settings.passwordSource == WindowMqttSettings::PasswordSource::SecretStore) {
        const std::shared_ptr<SecretReply> reply = store.read(settings.secretKey());
        // This may run events for as long as the desktop's unlock prompt stays open.
        reply->waitForFinished();
        if (!passwordFrom(*reply, &ready.password, problem))
            return false;
    }
    if (warnings)
        warnings->append(found);
    *out = ready;
    return true;
}

void resolveMqttSettingsLater(const WindowMqttSettings &settings, SecretStore &store,
                              QObject *context, const ResolvedMqtt &done)
{
    MqttSettings ready;
    QString problem;
    QStringList warnings;
    const bool ok = resolveAllButStore(settings, &ready, &problem, &warnings);
    // No store is needed, so done runs before this function returns, carrying the check's problem
    // when ok is false.
    if (!ok || settings.passwordSource != WindowMqttSettings::PasswordSource::SecretStore) {
        done(ok, ready, problem, warnings);
        return;
    }
    const std::shared_ptr<SecretReply> reply = store.read(settings.secretKey());
    // Copies ready and warnings by value, since the lambda may run after this function's locals
    // are gone.
    const auto answer = [reply, ready, warnings, done] {
        MqttSettings withPassword = ready;
        QString problem;
        const bool ok = passwordFrom(*reply, &withPassword.password, &problem);
        done(ok, withPassword, problem, warnings);
    };
    // A reply that is already finished will never emit finished() again, so connecting would wait
    // for ever; it is answered directly instead.
    if (reply->isFinished()) {
        answer();
        return;
    }
    // The reply is kept by the connection until it answers; nothing is called once the
    // context is gone.
    QObject::connect(reply.get(), &SecretReply::finished, context, answer,
                     Qt::SingleShotConnection);
}
