/*
 * Keeps the window's publishing choices in the Mqtt group of QSettings and checks them into broker
 * settings. check() runs the URL, topic prefix, rate, user and password-source, and CA file tests
 * in that order. It stops at the first failure with a text for the dialog, and fills out only when
 * every test passes. The password source is stored as one of three names, and any other name reads
 * back as None. load() falls back to defaults for missing or unusable values. save() clears the
 * group first.
 */
#include "WindowMqttSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QUrl>

namespace {

const QString kGroup = QStringLiteral("Mqtt");
const QString kEnabled = QStringLiteral("Enabled");
const QString kUrl = QStringLiteral("Url");
const QString kTopic = QStringLiteral("TopicPrefix");
const QString kUser = QStringLiteral("User");
const QString kRate = QStringLiteral("RateHz");
const QString kCa = QStringLiteral("CaFile");
const QString kSource = QStringLiteral("PasswordSource");
const QString kPasswordFile = QStringLiteral("PasswordFile");

const QString kSourceNone = QStringLiteral("none");
const QString kSourceStore = QStringLiteral("secret-store");
const QString kSourceFile = QStringLiteral("file");

// None, and any value outside the enum, is written as "none".
QString sourceName(WindowMqttSettings::PasswordSource source)
{
    switch (source) {
    case WindowMqttSettings::PasswordSource::SecretStore:
        return kSourceStore;
    case WindowMqttSettings::PasswordSource::File:
        return kSourceFile;
    default:
        return kSourceNone;
    }
}

// An unknown or missing name gives None, so a damaged settings file never asks for a password.
WindowMqttSettings::PasswordSource sourceNamed(const QString &name)
{
    if (name == kSourceStore)
        return WindowMqttSettings::PasswordSource::SecretStore;
    if (name == kSourceFile)
        return WindowMqttSettings::PasswordSource::File;
    return WindowMqttSettings::PasswordSource::None;
}

// parseUrl fills the broker fields of out from the URL and gives its own reason for a bad scheme
// or form.
bool checkUrl(const QString &url, MqttSettings *out, QString *problem)
{
    if (url.trimmed().isEmpty()) {
        *problem = QCoreApplication::translate(
            "WindowMqttSettings", "ブローカーの URL を入力してください（例 mqtt://broker.lan）。");
        return false;
    }
    // The recorder's words point at its options; the dialog has fields for these.
    if (!QUrl(url).userInfo().isEmpty()) {
        *problem = QCoreApplication::translate(
            "WindowMqttSettings", "ブローカーの URL に利用者名やパスワードは書けません。"
                                  "「利用者名」と「パスワード」の欄を使ってください。");
        return false;
    }
    return MqttSettings::parseUrl(url, *out, problem);
}

// The file is only opened to prove it can be read; its contents are not parsed, so any readable
// file passes.
bool checkCa(const QString &path, QString *problem)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        return true;
    *problem =
        QCoreApplication::translate("WindowMqttSettings", "認証局の証明書「%1」を読めません: %2")
            .arg(path, file.errorString());
    return false;
}

} // namespace

QString WindowMqttSettings::secretKey() const
{
    return QStringLiteral("MQTT %1 %2").arg(user, url.trimmed());
}

bool WindowMqttSettings::check(MqttSettings *out, QString *problem) const
{
    MqttSettings settings;
    // The URL is trimmed here, as in secretKey, so stray spaces neither fail the check nor change
    // the key.
    if (!checkUrl(url.trimmed(), &settings, problem))
        return false;
    if (!MqttSettings::isUsableTopicPrefix(topicPrefix)) {
        *problem = QCoreApplication::translate(
                       "WindowMqttSettings",
                       "トピックの接頭辞「%1」は使えません。+ や # を含まず、/ で始まりも終わりも"
                       "しない名前にしてください（例 pelgrin、lab/bench2）。")
                       .arg(topicPrefix);
        return false;
    }
    if (!MqttSettings::isUsableRate(rateHz)) {
        *problem = QCoreApplication::translate("WindowMqttSettings",
                                               "送信の上限は 0 より大きく %1 以下にしてください"
                                               "（1 秒あたりのサンプル数）。")
                       .arg(MqttSettings::HighestRateHz);
        return false;
    }
    // MQTT sends a password only with a user name.
    if (passwordSource != PasswordSource::None && user.isEmpty()) {
        *problem = QCoreApplication::translate("WindowMqttSettings",
                                               "パスワードを使うには利用者名も入力してください。");
        return false;
    }
    if (passwordSource == PasswordSource::File && passwordFile.isEmpty()) {
        *problem = QCoreApplication::translate("WindowMqttSettings",
                                               "パスワード・ファイルを選んでください。");
        return false;
    }
    if (settings.tls && !caFile.isEmpty()) {
        if (!checkCa(caFile, problem))
            return false;
        settings.caFile = caFile;
    }
    // settings.password stays empty; the caller fills it from the file or the store.
    settings.topicPrefix = topicPrefix;
    settings.user = user;
    settings.rateHz = rateHz;
    *out = settings;
    return true;
}

WindowMqttSettings WindowMqttSettings::load(QSettings &settings)
{
    WindowMqttSettings value;
    settings.beginGroup(kGroup);
    value.enabled = settings.value(kEnabled, false).toBool();
    value.url = settings.value(kUrl).toString();
    // A missing key keeps the struct's default prefix.
    value.topicPrefix = settings.value(kTopic, value.topicPrefix).toString();
    value.user = settings.value(kUser).toString();
    bool ok = false;
    // A rate that is not a number or lies outside (0, HighestRateHz], e.g. 0 or 5000, keeps the
    // default 1.0.
    const double rate = settings.value(kRate, value.rateHz).toDouble(&ok);
    if (ok && MqttSettings::isUsableRate(rate))
        value.rateHz = rate;
    value.caFile = settings.value(kCa).toString();
    value.passwordSource = sourceNamed(settings.value(kSource).toString());
    value.passwordFile = settings.value(kPasswordFile).toString();
    settings.endGroup();
    return value;
}

void WindowMqttSettings::save(QSettings &settings, const WindowMqttSettings &value)
{
    settings.beginGroup(kGroup);
    // Removing every key of the group first leaves exactly the keys written below, so none from
    // earlier saves linger.
    settings.remove(QString());
    settings.setValue(kEnabled, value.enabled);
    settings.setValue(kUrl, value.url);
    settings.setValue(kTopic, value.topicPrefix);
    settings.setValue(kUser, value.user);
    settings.setValue(kRate, value.rateHz);
    settings.setValue(kCa, value.caFile);
    // The enum is saved by name, not by number, so load() can match it through sourceNamed.
    settings.setValue(kSource, sourceName(value.passwordSource));
    settings.setValue(kPasswordFile, value.passwordFile);
    settings.endGroup();
}
