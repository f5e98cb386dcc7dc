#include "FakeSecretStore.h"
#include "KeychainSecretStore.h"
#include "MqttEditing.h"
#include "ScriptedPrompts.h"
#include "frmMqtt.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using Source = WindowMqttSettings::PasswordSource;

// "MQTT 発行": what is accepted and refused with which words, the password kept in the secret
// store and never in the settings file, and the password file offered where no store answers.
class tst_frmmqtt : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString settingsPath() const { return m_dir.filePath(QStringLiteral("kiv.ini")); }

    QString passwordFile(const QString &kind)
    {
        if (kind.isEmpty())
            return {};
        const QString path = m_dir.filePath(QStringLiteral("password-") + kind);
        if (kind == QLatin1String("missing"))
            return path;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write("from-file\n");
        file.close();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (kind == QLatin1String("open"))
            permissions |= QFile::ReadGroup | QFile::ReadOther;
        file.setPermissions(permissions);
        return path;
    }

    static QAbstractButton *choiceFor(frmMqtt &dialog, Source source)
    {
        return source == Source::SecretStore ? dialog.optPasswordStore()
               : source == Source::File      ? dialog.optPasswordFile()
                                             : dialog.optPasswordNone();
    }

    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init() { QFile::remove(settingsPath()); }

    void inputs_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("user");
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("fileKind");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("messageHas");

        QTest::newRow("plain broker, no user") << "mqtt://broker.lan"
                                               << "pelgrin"
                                               << "" << Source::None << ""
                                               << "" << true << "";
        QTest::newRow("password into the store") << "mqtts://broker:9883"
                                                 << "lab/bench2"
                                                 << "lab" << Source::SecretStore << "s3cret"
                                                 << "" << true << "";
        QTest::newRow("password file for the owner") << "mqtt://broker"
                                                     << "pelgrin"
                                                     << "lab" << Source::File << ""
                                                     << "private" << true << "";
        QTest::newRow("password file others may read") << "mqtt://broker"
                                                       << "pelgrin"
                                                       << "lab" << Source::File << ""
                                                       << "open" << true << "chmod 600";
        QTest::newRow("no url") << ""
                                << "pelgrin"
                                << "" << Source::None << ""
                                << "" << false << "URL を入力";
        QTest::newRow("wrong scheme") << "http://broker"
                                      << "pelgrin"
                                      << "" << Source::None << ""
                                      << "" << false << "mqtt://ホスト";
        QTest::newRow("no host") << "mqtt://"
                                 << "pelgrin"
                                 << "" << Source::None << ""
                                 << "" << false << "ホストがありません";
        QTest::newRow("password in url") << "mqtt://lab:pw@broker"
                                         << "pelgrin"
                                         << "" << Source::None << ""
                                         << "" << false << "「パスワード」の欄";
        QTest::newRow("wildcard topic") << "mqtt://broker"
                                        << "a/+/b"
                                        << "" << Source::None << ""
                                        << "" << false << "「a/+/b」";
        QTest::newRow("topic ending in /") << "mqtt://broker"
                                           << "lab/"
                                           << "" << Source::None << ""
                                           << "" << false << "「lab/」";
        QTest::newRow("password without user") << "mqtt://broker"
                                               << "pelgrin"
                                               << "" << Source::SecretStore << "s3cret"
                                               << "" << false << "利用者名";
        QTest::newRow("store chosen, nothing typed") << "mqtt://broker"
                                                     << "pelgrin"
                                                     << "lab" << Source::SecretStore << ""
                                                     << "" << false << "パスワードを入力";
        QTest::newRow("password file missing") << "mqtt://broker"
                                               << "pelgrin"
                                               << "lab" << Source::File << ""
                                               << "missing" << false << "password-missing";
    }

    void inputs()
    {
        QFETCH(QString, url);
        QFETCH(QString, topic);
        QFETCH(QString, user);
        QFETCH(Source, source);
        QFETCH(QString, password);
        QFETCH(QString, fileKind);
        QFETCH(bool, accepted);
        QFETCH(QString, messageHas);

        ScriptedPrompts prompts;
        FakeSecretStore store;
        QSettings settings(settingsPath(), QSettings::IniFormat);
        const QString file = passwordFile(fileKind);
        prompts.dialogScripts.push_back([&](QDialog &shown) {
            auto &dialog = static_cast<frmMqtt &>(shown);
            dialog.chkMqttEnabled()->setChecked(true);
            QTest::keyClicks(dialog.txtMqttUrl(), url);
            dialog.txtMqttTopic()->setText(topic);
            QTest::keyClicks(dialog.txtMqttUser(), user);
            choiceFor(dialog, source)->setChecked(true);
            dialog.txtMqttPassword()->setText(password);
            dialog.txtPasswordFile()->setText(file);
            dialog.cmdOK_Click();
        });
        QCOMPARE(editMqtt(prompts, store, settings, nullptr), accepted);
        QCOMPARE(prompts.dialogsShown, QStringList{QStringLiteral("frmMqtt")});
        const QString shown = prompts.messageTexts().join(QLatin1Char('\n'));
        if (messageHas.isEmpty())
            QVERIFY2(prompts.messages.isEmpty(), qPrintable(shown));
        else
            QVERIFY2(shown.contains(messageHas), qPrintable(shown));

        const WindowMqttSettings kept = WindowMqttSettings::load(settings);
        if (!accepted) {
            // A refused OK leaves the dialog open; the script then closes it: nothing is kept.
            QCOMPARE(kept, WindowMqttSettings());
            QCOMPARE(store.writes, 0);
            return;
        }
        QVERIFY(kept.enabled);
        QCOMPARE(kept.url, url);
        QCOMPARE(kept.topicPrefix, topic);
        QCOMPARE(kept.user, user);
        QCOMPARE(kept.passwordSource, source);
        QCOMPARE(store.passwords.value(kept.secretKey()), password);
    }

    void passwordNeverReachesTheSettingsFile()
    {
        ScriptedPrompts prompts;
        FakeSecretStore store;
        const QString secret = QStringLiteral("Zq9-never-in-settings");
        const auto typeIt = [&](QDialog &shown) {
            auto &dialog = static_cast<frmMqtt &>(shown);
            dialog.chkMqttEnabled()->setChecked(true);
            dialog.txtMqttUrl()->setText(QStringLiteral("mqtt://broker.lan"));
            dialog.txtMqttUser()->setText(QStringLiteral("lab"));
            dialog.optPasswordStore()->setChecked(true);
            dialog.txtMqttPassword()->setText(secret);
            dialog.cmdOK_Click();
        };
        prompts.dialogScripts.push_back(typeIt);
        {
            QSettings settings(settingsPath(), QSettings::IniFormat);
            QVERIFY(editMqtt(prompts, store, settings, nullptr));
        }
        // The per-user settings the window itself uses, too.
        prompts.dialogScripts.push_back(typeIt);
        QVERIFY(editMqtt(prompts, store, nullptr));
        const QString native = QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                         QStringLiteral("Pelgrin"), QStringLiteral("KIV"))
                                   .fileName();
        for (const QString &path : {settingsPath(), native}) {
            const QByteArray bytes = fileBytes(path);
            QVERIFY2(bytes.contains("broker.lan"), qPrintable(path));
            QVERIFY2(!bytes.contains(secret.toUtf8()), bytes.constData());
        }
        QCOMPARE(loadWindowMqttSettings().passwordSource, Source::SecretStore);
        QCOMPARE(store.passwords.value(loadWindowMqttSettings().secretKey()), secret);
    }

    void storeThatDoesNotAnswerOffersTheFile()
    {
        ScriptedPrompts prompts;
        FakeSecretStore store;
        store.goSilent();
        store.answerLater = true;
        QSettings settings(settingsPath(), QSettings::IniFormat);
        WindowMqttSettings kept;
        kept.url = QStringLiteral("mqtt://broker");
        kept.user = QStringLiteral("lab");
        kept.passwordSource = Source::SecretStore;
        WindowMqttSettings::save(settings, kept);
        const QString file = passwordFile(QStringLiteral("private"));
        prompts.dialogScripts.push_back([&](QDialog &shown) {
            auto &dialog = static_cast<frmMqtt &>(shown);
            // Said before anything is typed, with the file chosen in place of the store.
            QVERIFY(!dialog.storeAnswers());
            QVERIFY(dialog.lblSecretStore()->text().contains(QStringLiteral("応答しません")));
            QVERIFY(dialog.lblSecretStore()->text().contains(QStringLiteral("no secret service")));
            QVERIFY(!dialog.optPasswordStore()->isEnabled());
            QVERIFY(dialog.optPasswordFile()->isChecked());
            QVERIFY(!dialog.txtMqttPassword()->isEnabled());
            QVERIFY(dialog.txtPasswordFile()->isEnabled());
            prompts.fileAnswers.push_back(file);
            dialog.cmdPasswordFile_Click();
            dialog.cmdOK_Click();
        });
        QVERIFY(editMqtt(prompts, store, settings, nullptr));
        const WindowMqttSettings chosen = WindowMqttSettings::load(settings);
        QCOMPARE(chosen.passwordSource, Source::File);
        QCOMPARE(chosen.passwordFile, file);
        QCOMPARE(store.writes, 0);
        QVERIFY(prompts.messages.isEmpty());
    }

    void failedWriteKeepsTheDialogOpen()
    {
        ScriptedPrompts prompts;
        FakeSecretStore store;
        // Reads answer (nothing kept), but the write is refused: the fields stay as typed.
        store.writeAnswer = SecretReply::Outcome::Unavailable;
        QSettings settings(settingsPath(), QSettings::IniFormat);
        const QString file = passwordFile(QStringLiteral("private"));
        prompts.dialogScripts.push_back([&](QDialog &shown) {
            auto &dialog = static_cast<frmMqtt &>(shown);
            QVERIFY(dialog.storeAnswers());
            dialog.txtMqttUrl()->setText(QStringLiteral("mqtt://broker"));
            dialog.txtMqttUser()->setText(QStringLiteral("lab"));
            dialog.optPasswordStore()->setChecked(true);
            dialog.txtMqttPassword()->setText(QStringLiteral("typed"));
            dialog.cmdOK_Click();
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QVERIFY(dialog.optPasswordFile()->isChecked());
            QCOMPARE(dialog.txtMqttUrl()->text(), QStringLiteral("mqtt://broker"));
            dialog.txtPasswordFile()->setText(file);
            dialog.cmdOK_Click();
        });
        QVERIFY(editMqtt(prompts, store, settings, nullptr));
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages.first().text.contains(QStringLiteral("どこにも保存していません")));
        QCOMPARE(WindowMqttSettings::load(settings).passwordSource, Source::File);
        QVERIFY(!fileBytes(settingsPath()).contains("typed"));
    }

    void keptPasswordNeedsNoRetyping()
    {
        ScriptedPrompts prompts;
        FakeSecretStore store;
        QSettings settings(settingsPath(), QSettings::IniFormat);
        WindowMqttSettings kept;
        kept.url = QStringLiteral("mqtt://broker");
        kept.user = QStringLiteral("lab");
        kept.passwordSource = Source::SecretStore;
        WindowMqttSettings::save(settings, kept);
        store.passwords.insert(kept.secretKey(), QStringLiteral("old"));
        prompts.dialogScripts.push_back([&](QDialog &shown) {
            auto &dialog = static_cast<frmMqtt &>(shown);
            QVERIFY(dialog.txtMqttPassword()->text().isEmpty());
            QVERIFY(!dialog.txtMqttPassword()->placeholderText().isEmpty());
            dialog.spnMqttRate()->setValue(5);
            dialog.cmdOK_Click();
        });
        QVERIFY(editMqtt(prompts, store, settings, nullptr));
        QCOMPARE(store.writes, 0);
        QCOMPARE(WindowMqttSettings::load(settings).rateHz, 5.0);
        QCOMPARE(store.passwords.value(kept.secretKey()), QStringLiteral("old"));
    }

    void passwordLeftBehindIsForgotten()
    {
        ScriptedPrompts prompts;
        FakeSecretStore store;
        QSettings settings(settingsPath(), QSettings::IniFormat);
        WindowMqttSettings kept;
        kept.url = QStringLiteral("mqtt://broker");
        kept.user = QStringLiteral("lab");
        kept.passwordSource = Source::SecretStore;
        WindowMqttSettings::save(settings, kept);
        store.passwords.insert(kept.secretKey(), QStringLiteral("old"));
        prompts.dialogScripts.push_back([&](QDialog &shown) {
            auto &dialog = static_cast<frmMqtt &>(shown);
            dialog.txtMqttUser()->setText(QStringLiteral("bench2"));
            // The old password belongs to the old user: a new one must be typed.
            dialog.cmdOK_Click();
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            dialog.txtMqttPassword()->setText(QStringLiteral("new"));
            dialog.cmdOK_Click();
        });
        QVERIFY(editMqtt(prompts, store, settings, nullptr));
        QCOMPARE(store.passwords.size(), 1);
        QCOMPARE(store.passwords.value(WindowMqttSettings::load(settings).secretKey()),
                 QStringLiteral("new"));
    }

    void cancelKeepsNothing()
    {
        ScriptedPrompts prompts;
        FakeSecretStore store;
        QSettings settings(settingsPath(), QSettings::IniFormat);
        prompts.dialogScripts.push_back([&](QDialog &shown) {
            auto &dialog = static_cast<frmMqtt &>(shown);
            dialog.txtMqttUrl()->setText(QStringLiteral("mqtt://broker"));
            dialog.txtMqttUser()->setText(QStringLiteral("lab"));
            dialog.optPasswordStore()->setChecked(true);
            dialog.txtMqttPassword()->setText(QStringLiteral("typed"));
            dialog.cmdCancel_Click();
        });
        QVERIFY(!editMqtt(prompts, store, settings, nullptr));
        QCOMPARE(store.writes, 0);
        QVERIFY(!QFile::exists(settingsPath()) || !fileBytes(settingsPath()).contains("broker"));
    }

    void authorityOnlyForTls()
    {
        ScriptedPrompts prompts;
        FakeSecretStore store;
        frmMqtt dialog(prompts, store);
        dialog.txtMqttUrl()->setText(QStringLiteral("mqtt://broker"));
        QVERIFY(!dialog.txtMqttCa()->isEnabled());
        dialog.txtMqttUrl()->setText(QStringLiteral("mqtts://broker"));
        QVERIFY(dialog.txtMqttCa()->isEnabled());
        prompts.fileAnswers.push_back(QStringLiteral("/etc/lab/ca.pem"));
        dialog.cmdMqttCa_Click();
        QCOMPARE(dialog.settings().caFile, QStringLiteral("/etc/lab/ca.pem"));
    }

    // On a machine without a desktop session, the real store says so instead of hanging or
    // falling back to a plain file.
    void realStoreWithoutSessionIsUnavailable()
    {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pelgrin-test-bus");
        KeychainSecretStore keychain(QStringLiteral("pelgrin-test"));
        const std::shared_ptr<SecretReply> reply = keychain.read(QStringLiteral("MQTT lab x"));
        reply->waitForFinished();
        QCOMPARE(reply->outcome(), SecretReply::Outcome::Unavailable);
        QVERIFY(reply->password().isEmpty());
    }
};

QTEST_MAIN(tst_frmmqtt)
#include "tst_frmmqtt.moc"
