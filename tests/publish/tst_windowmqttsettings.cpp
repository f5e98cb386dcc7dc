#include "FakeSecretStore.h"
#include "ResolveMqttSettings.h"
#include "WindowMqttSettings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using Source = WindowMqttSettings::PasswordSource;
Q_DECLARE_METATYPE(Source)

// The window's publishing as the settings keep it: what is kept comes back, what cannot be
// read falls back, and the settings are resolved into a broker's settings with the password
// from the secret store or the file, never from the settings.
class tst_windowmqttsettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString settingsPath() const { return m_dir.filePath(QStringLiteral("kiv.ini")); }

    QString writeFile(const QString &name, const QByteArray &bytes,
                      QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(bytes);
        file.close();
        file.setPermissions(permissions);
        return file.fileName();
    }

    static WindowMqttSettings broker(const QString &url = QStringLiteral("mqtt://broker.lan"))
    {
        WindowMqttSettings settings;
        settings.enabled = true;
        settings.url = url;
        settings.user = QStringLiteral("lab");
        return settings;
    }

private slots:
    void init() { QFile::remove(settingsPath()); }

    void nothingKeptGivesTheDefaults()
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        const WindowMqttSettings loaded = WindowMqttSettings::load(settings);
        QCOMPARE(loaded, WindowMqttSettings());
        QVERIFY(!loaded.enabled);
        QCOMPARE(loaded.topicPrefix, QStringLiteral("pelgrin"));
        QCOMPARE(loaded.rateHz, 1.0);
        QCOMPARE(loaded.passwordSource, Source::None);
    }

    void keptSettingsComeBack_data()
    {
        QTest::addColumn<Source>("source");
        QTest::newRow("secret store") << Source::SecretStore;
        QTest::newRow("password file") << Source::File;
        QTest::newRow("no password") << Source::None;
    }

    void keptSettingsComeBack()
    {
        QFETCH(Source, source);
        WindowMqttSettings kept = broker(QStringLiteral("mqtts://10.0.0.5:9883"));
        kept.topicPrefix = QStringLiteral("lab/bench2");
        kept.rateHz = 0.2;
        kept.caFile = QStringLiteral("/etc/lab/ca.pem");
        kept.passwordSource = source;
        kept.passwordFile = QStringLiteral("/home/lab/.mqtt-password");
        {
            QSettings settings(settingsPath(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Other/Kept"), 7);
            WindowMqttSettings::save(settings, kept);
        }
        QSettings settings(settingsPath(), QSettings::IniFormat);
        QCOMPARE(WindowMqttSettings::load(settings), kept);
        // The other sections are left alone.
        QCOMPARE(settings.value(QStringLiteral("Other/Kept")).toInt(), 7);
    }

    void unreadableValuesFallBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("rate not a number") << "RateHz"
                                           << "fast";
        QTest::newRow("rate zero") << "RateHz"
                                   << "0";
        QTest::newRow("rate too high") << "RateHz"
                                       << "5000";
        QTest::newRow("unknown source") << "PasswordSource"
                                        << "clipboard";
    }

    void unreadableValuesFallBack()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        {
            QSettings settings(settingsPath(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Mqtt/") + key, value);
        }
        QSettings settings(settingsPath(), QSettings::IniFormat);
        const WindowMqttSettings loaded = WindowMqttSettings::load(settings);
        QCOMPARE(loaded.rateHz, 1.0);
        QCOMPARE(loaded.passwordSource, Source::None);
    }

    void check_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("user");
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("problemHas");

        QTest::newRow("plain") << "mqtt://broker.lan"
                               << "pelgrin"
                               << "" << Source::None << "";
        QTest::newRow("tls with port") << "mqtts://broker:9883"
                                       << "lab/bench2"
                                       << "lab" << Source::SecretStore << "";
        QTest::newRow("no url") << ""
                                << "pelgrin"
                                << "" << Source::None << "URL を入力";
        QTest::newRow("wrong scheme") << "http://broker"
                                      << "pelgrin"
                                      << "" << Source::None << "http://broker";
        QTest::newRow("password in url") << "mqtt://lab:secret@broker"
                                         << "pelgrin"
                                         << "" << Source::None << "「パスワード」の欄";
        QTest::newRow("wildcard topic") << "mqtt://broker"
                                        << "lab/#"
                                        << "" << Source::None << "「lab/#」";
        QTest::newRow("empty topic") << "mqtt://broker"
                                     << ""
                                     << "" << Source::None << "「」";
        QTest::newRow("password without user") << "mqtt://broker"
                                               << "pelgrin"
                                               << "" << Source::SecretStore << "利用者名";
        QTest::newRow("file source without file") << "mqtt://broker"
                                                  << "pelgrin"
                                                  << "lab" << Source::File << "ファイルを選んで";
    }

    void check()
    {
        QFETCH(QString, url);
        QFETCH(QString, topic);
        QFETCH(QString, user);
        QFETCH(Source, source);
        QFETCH(QString, problemHas);
        WindowMqttSettings settings;
        settings.url = url;
        settings.topicPrefix = topic;
        settings.user = user;
        settings.passwordSource = source;
        MqttSettings out;
        QString problem;
        QCOMPARE(settings.check(&out, &problem), problemHas.isEmpty());
        QVERIFY2(problem.contains(problemHas), qPrintable(problem));
        if (problemHas.isEmpty()) {
            QCOMPARE(out.topicPrefix, topic);
            QCOMPARE(out.user, user);
            QVERIFY(out.password.isEmpty());
        }
    }

    void authorityOnlyForTls()
    {
        WindowMqttSettings settings = broker(QStringLiteral("mqtt://broker"));
        settings.caFile = m_dir.filePath(QStringLiteral("missing-ca.pem"));
        MqttSettings out;
        QString problem;
        // Kept for a switch back to mqtts://, but not used (nor read) with plain mqtt://.
        QVERIFY(settings.check(&out, &problem));
        QVERIFY(out.caFile.isEmpty());
        settings.url = QStringLiteral("mqtts://broker");
        QVERIFY(!settings.check(&out, &problem));
        QVERIFY2(problem.contains(QStringLiteral("missing-ca.pem")), qPrintable(problem));
        settings.caFile = writeFile(QStringLiteral("ca.pem"), "-----BEGIN CERTIFICATE-----\n");
        QVERIFY(settings.check(&out, &problem));
        QCOMPARE(out.caFile, settings.caFile);
        QCOMPARE(out.port, MqttSettings::TlsPort);
    }

    void passwordFromTheStore_data()
    {
        QTest::addColumn<bool>("answerLater");
        QTest::newRow("at once") << false;
        QTest::newRow("from the event loop") << true;
    }

    void passwordFromTheStore()
    {
        QFETCH(bool, answerLater);
        WindowMqttSettings settings = broker();
        settings.passwordSource = Source::SecretStore;
        FakeSecretStore store;
        store.answerLater = answerLater;
        store.passwords.insert(settings.secretKey(), QStringLiteral("s3cret"));
        MqttSettings out;
        QString problem;
        QVERIFY2(resolveMqttSettings(settings, store, &out, &problem), qPrintable(problem));
        QCOMPARE(out.password, QStringLiteral("s3cret"));
        QCOMPARE(out.user, QStringLiteral("lab"));
        QCOMPARE(out.host, QStringLiteral("broker.lan"));
        // Another user of the same broker does not get this one's password.
        settings.user = QStringLiteral("guest");
        QVERIFY(!resolveMqttSettings(settings, store, &out, &problem));
    }

    void storeThatCannotGiveThePassword_data()
    {
        QTest::addColumn<SecretReply::Outcome>("answer");
        QTest::addColumn<QString>("problemHas");
        QTest::newRow("nothing kept") << SecretReply::Outcome::Done << "もう一度入力";
        QTest::newRow("no service")
            << SecretReply::Outcome::Unavailable << "パスワード・ファイルを選んで";
        QTest::newRow("refused") << SecretReply::Outcome::Failed << "refused";
    }

    void storeThatCannotGiveThePassword()
    {
        QFETCH(SecretReply::Outcome, answer);
        QFETCH(QString, problemHas);
        WindowMqttSettings settings = broker();
        settings.passwordSource = Source::SecretStore;
        FakeSecretStore store;
        store.readAnswer = answer;
        MqttSettings out;
        out.host = QStringLiteral("untouched");
        QString problem;
        QVERIFY(!resolveMqttSettings(settings, store, &out, &problem));
        QVERIFY2(problem.contains(problemHas), qPrintable(problem));
        QCOMPARE(out.host, QStringLiteral("untouched"));
    }

    void passwordFromItsFile_data()
    {
        QTest::addColumn<int>("permissions");
        QTest::addColumn<bool>("warned");
        QTest::newRow("owner only") << int(QFile::ReadOwner | QFile::WriteOwner) << false;
        QTest::newRow("group may read")
            << int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup) << true;
        QTest::newRow("everyone may read")
            << int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)
            << true;
    }

    void passwordFromItsFile()
    {
        QFETCH(int, permissions);
        QFETCH(bool, warned);
        WindowMqttSettings settings = broker();
        settings.passwordSource = Source::File;
        settings.passwordFile = writeFile(QStringLiteral("password"), "pa ss\r\nignored\n",
                                          QFile::Permissions(permissions));
        FakeSecretStore store;
        MqttSettings out;
        QString problem;
        QStringList warnings;
        QVERIFY2(resolveMqttSettings(settings, store, &out, &problem, &warnings),
                 qPrintable(problem));
        QCOMPARE(out.password, QStringLiteral("pa ss"));
        QCOMPARE(store.reads, 0);
        QCOMPARE(warnings.size(), warned ? 1 : 0);
        if (warned)
            QVERIFY(warnings.first().contains(QStringLiteral("chmod 600")));
    }

    void resolvedWithoutWaiting_data()
    {
        QTest::addColumn<bool>("answerLater");
        QTest::addColumn<bool>("kept");
        QTest::newRow("at once") << false << true;
        QTest::newRow("from the event loop") << true << true;
        QTest::newRow("nothing kept, later") << true << false;
    }

    void resolvedWithoutWaiting()
    {
        QFETCH(bool, answerLater);
        QFETCH(bool, kept);
        WindowMqttSettings settings = broker();
        settings.passwordSource = Source::SecretStore;
        FakeSecretStore store;
        store.answerLater = answerLater;
        if (kept)
            store.passwords.insert(settings.secretKey(), QStringLiteral("s3cret"));
        QObject context;
        int calls = 0;
        bool answeredOk = false;
        MqttSettings answered;
        QString answeredProblem;
        resolveMqttSettingsLater(
            settings, store, &context,
            [&](bool ok, const MqttSettings &out, const QString &problem, const QStringList &) {
                ++calls;
                answeredOk = ok;
                answered = out;
                answeredProblem = problem;
            });
        // Nothing waits: a store that answers later has not answered yet.
        QCOMPARE(calls, answerLater ? 0 : 1);
        QTRY_COMPARE(calls, 1);
        QCOMPARE(answeredOk, kept);
        QCOMPARE(answered.password, kept ? QStringLiteral("s3cret") : QString());
        QCOMPARE(answeredProblem.isEmpty(), kept);
        QCoreApplication::processEvents();
        QCOMPARE(calls, 1);
    }

    void resolvedLaterForNoOneOnceTheContextIsGone()
    {
        WindowMqttSettings settings = broker();
        settings.passwordSource = Source::SecretStore;
        FakeSecretStore store;
        store.answerLater = true;
        store.passwords.insert(settings.secretKey(), QStringLiteral("s3cret"));
        int calls = 0;
        {
            QObject context;
            resolveMqttSettingsLater(
                settings, store, &context,
                [&](bool, const MqttSettings &, const QString &, const QStringList &) { ++calls; });
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(calls, 0);
    }

    void resolvedLaterFromTheFileAtOnce()
    {
        WindowMqttSettings settings = broker();
        settings.passwordSource = Source::File;
        settings.passwordFile = writeFile(QStringLiteral("password"), "from-file\n");
        FakeSecretStore store;
        QObject context;
        QString password;
        resolveMqttSettingsLater(
            settings, store, &context,
            [&](bool ok, const MqttSettings &out, const QString &, const QStringList &warnings) {
                QVERIFY(ok);
                QVERIFY(warnings.isEmpty());
                password = out.password;
            });
        QCOMPARE(password, QStringLiteral("from-file"));
        QCOMPARE(store.reads, 0);
    }

    void missingPasswordFile()
    {
        WindowMqttSettings settings = broker();
        settings.passwordSource = Source::File;
        settings.passwordFile = m_dir.filePath(QStringLiteral("no-such-password"));
        FakeSecretStore store;
        MqttSettings out;
        QString problem;
        QVERIFY(!resolveMqttSettings(settings, store, &out, &problem));
        QVERIFY2(problem.contains(QStringLiteral("no-such-password")), qPrintable(problem));
    }
};

QTEST_GUILESS_MAIN(tst_windowmqttsettings)
#include "tst_windowmqttsettings.moc"
