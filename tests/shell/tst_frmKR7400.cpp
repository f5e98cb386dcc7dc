#include "InstanceLock.h"
#include "ManualClock.h"
#include "ScriptedAdapter.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"
#include "USB.h"
#include "frmKR7400.h"
#include "frmSplash.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Start-up, the adapter retry loop, single instance and shutdown of the main window.
class tst_frmKR7400 : public QObject
{
    Q_OBJECT

private:
    struct World
    {
        explicit World(const QString &lockPath) : lock(lockPath) {}
        ScriptedAdapter adapter;
        ScriptedPrompts prompts;
        ManualClock clock;
        InstanceLock lock;
        USB usb{adapter, prompts, clock};
        frmSplash splash;
        frmKR7400 window{usb, prompts, clock, lock, &splash};
    };

    QTemporaryDir m_dir;
    QString lockPath() const { return m_dir.filePath(QStringLiteral("pelgrin.lock")); }

    static QStringList storedKeys() { return OpenSettingsStore(QStringLiteral("USB"))->allKeys(); }
    static void chooseAndOk(QDialog &dialog, const QString &num, const QString &type)
    {
        dialog.findChild<QComboBox *>(QStringLiteral("txtPortNum"))->setCurrentText(num);
        dialog.findChild<QComboBox *>(QStringLiteral("txtPortType"))->setCurrentText(type);
        dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    }

private slots:
    void init()
    {
        OpenSettingsStore(QStringLiteral("USB"))->clear();
        OpenSettingsStore(QStringLiteral("KIV"))->clear();
        QFile::remove(lockPath());
    }

    void loadWithReadyAdapter()
    {
        World w(lockPath());
        w.adapter.setupAnswers[{5, 1}] = 1;
        QVERIFY(!w.window.ReadTimer.isActive());
        QVERIFY(!w.window.LogTimer.isActive());
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        QVERIFY(w.prompts.messages.isEmpty());
        QCOMPARE(w.splash.status(), QStringLiteral("KR-7400 を初期化しています．．．"));
        QVERIFY(w.window.ReadTimer.isActive());
        QVERIFY(w.window.LogTimer.isActive());
        QCOMPARE(w.window.ReadTimer.interval(), 1000);
        QCOMPARE(w.window.LogTimer.interval(), 1000);
        QVERIFY(w.window.settingsLoaded());
        auto *interval = w.window.findChild<QComboBox *>(QStringLiteral("cmbInterval"));
        QCOMPARE(interval->count(), 13);
        QCOMPARE(interval->currentText(), QStringLiteral("1 秒"));
        QCOMPARE(interval->itemText(12), QStringLiteral("最高速"));
        QCOMPARE(w.window.findChild<QComboBox *>(QStringLiteral("cmbChemistry"))->itemText(2),
                 QStringLiteral("Li+ RCR-3V  3.0 V"));
        QCOMPARE(w.window.findChild<QComboBox *>(QStringLiteral("cmbRNAOP"))->count(), 2);
        QVERIFY(w.window.findChild<QWidget *>(QStringLiteral("framNoKIV"))->isHidden());
        QCOMPARE(w.window.windowTitle(), QStringLiteral("ペルグリン KR-7400"));
    }

    void retryLoopContinuesWithAWorkingPort()
    {
        World w(lockPath());
        w.adapter.setupAnswers[{5, 2}] = 1;
        // The connection's own dialog is closed; the start-up dialog picks port 2.
        w.prompts.dialogScripts.push_back([](QDialog &) {});
        w.prompts.dialogScripts.push_back(
            [](QDialog &d) { chooseAndOk(d, QStringLiteral("2"), QStringLiteral("RS-232")); });
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        const QStringList expected = {
            QStringLiteral("Vemlink接続を確立できません。"),
            QStringLiteral("USBを初期化できません。\r\n接続を確認しOKをクリックしてください。")};
        QCOMPARE(w.prompts.messageTexts(), expected);
        QCOMPARE(w.usb.Ruvo.PortNum, 2);
        QVERIFY(w.window.ReadTimer.isActive());
    }

    void givingUpEndsWithoutTouchingSettings()
    {
        World w(lockPath());
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Ended);
        QCOMPARE(w.prompts.dialogsShown.size(), 2);
        QVERIFY(storedKeys().isEmpty());
        QVERIFY(OpenSettingsStore(QStringLiteral("KIV"))->allKeys().isEmpty());
        QVERIFY(!w.window.settingsLoaded());
        QVERIFY(!w.window.ReadTimer.isActive());
    }

    void secondInstanceIsRefused()
    {
        InstanceLock first(lockPath());
        QVERIFY(first.acquire());
        World w(lockPath());
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Ended);
        QCOMPARE(w.prompts.messages.size(), 1);
        QCOMPARE(w.prompts.messages.first().text,
                 QStringLiteral("プログラムを二度ロードできません。"));
        QCOMPARE(w.prompts.messages.first().title, QStringLiteral("KR-7400 は既に開いています。"));
        QCOMPARE(w.prompts.messages.first().icon, Prompts::Icon::Warning);
        QVERIFY(w.adapter.calls.isEmpty());
        QVERIFY(storedKeys().isEmpty());
    }

    void staleLockFromACrashIsTakenOver()
    {
        // A lock file whose process is gone, as a crash leaves it.
        QFile file(lockPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("999999999\nPelgrin\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        file.close();
        InstanceLock lock(lockPath());
        QVERIFY(lock.acquire());
    }

    void unusableLockFolderDoesNotBlockStartUp()
    {
        // No lock can be made there at all: that is not a second copy.
        InstanceLock lock(QStringLiteral("/proc/pelgrin-no-such-folder/pelgrin.lock"));
        QVERIFY(lock.acquire());
    }

    void closingEndsTheAdapterSession()
    {
        World w(lockPath());
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        const std::int32_t handle = w.usb.Ruvo.handle;
        w.window.show();
        w.window.close();
        QVERIFY(w.adapter.calls.contains(QStringLiteral("RvEndSession(%1)").arg(handle)));
        QVERIFY(!w.window.ReadTimer.isActive());
        QVERIFY(!w.window.LogTimer.isActive());
        // The settings loaded at start-up are written back.
        QCOMPARE(OpenSettingsStore(QStringLiteral("KIV"))
                     ->value(QStringLiteral("Settings/RatedCapacity"))
                     .toString(),
                 QStringLiteral("520"));
    }

    void closingWhileRecordingKeepsEveryLine()
    {
        World w(lockPath());
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        const QString base = m_dir.filePath(QStringLiteral("log/battery data"));
        w.window.findChild<QLineEdit *>(QStringLiteral("txtLogFile"))->setText(base);
        w.window.findChild<QPushButton *>(QStringLiteral("cmdStartLogging"))->click();
        w.window.LogTimer_Timer();
        w.window.LogTimer_Timer();
        w.window.show();
        w.window.close();
        QFile file(base + QStringLiteral(".txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\"\r\n"));
        QVERIFY(bytes.endsWith("\"\r\n"));
        // One line break each before the header, the start line and the two sampled lines,
        // and one after the closing quote.
        QCOMPARE(bytes.count("\r\n"), 5);
    }

    void aboutBoxShowsVersion()
    {
        World w(lockPath());
        QString version;
        w.prompts.dialogScripts.push_back([&](QDialog &d) {
            version = d.findChild<QLabel *>(QStringLiteral("lblVersion"))->text();
            d.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        w.window.mnuHelpAbout_Click();
        QCOMPARE(version, QStringLiteral("Version 1.0"));
        QCOMPARE(w.prompts.dialogsShown, QStringList{QStringLiteral("frmAbout")});
    }

    void fileMenuOpensRecordedLogBeforeExit()
    {
        World w(lockPath());
        auto *menu = w.window.findChild<QMenu *>(QStringLiteral("mnuFile"));
        QStringList names;
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                names.append(action->objectName());
        QCOMPARE(names,
                 (QStringList{QStringLiteral("mnuFileOpenLog"), QStringLiteral("mnuFileExit")}));
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("記録ファイルを開く..."));
        // Cancelling the file dialog leaves an empty viewer open.
        w.prompts.fileAnswers.push_back(QString());
        menu->actions().first()->trigger();
        auto *viewer = w.window.findChild<QWidget *>(QStringLiteral("frmLogViewer"));
        QVERIFY(viewer != nullptr);
        QVERIFY(viewer->isVisible());
        QVERIFY(w.prompts.fileAnswers.empty());
    }

    void preferencesMenuPausesTheRefresh()
    {
        World w(lockPath());
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        bool pausedWhileOpen = false;
        w.prompts.dialogScripts.push_back(
            [&](QDialog &) { pausedWhileOpen = !w.window.ReadTimer.isActive(); });
        w.adapter.calls.clear();
        w.window.state().SelectedDevice = 3;
        w.window.mnuPreferences_Click();
        QVERIFY(pausedWhileOpen);
        QVERIFY(w.window.ReadTimer.isActive());
        QCOMPARE(w.prompts.dialogsShown, QStringList{QStringLiteral("USBPrefChoose")});
        // The bus is searched again, so no selection points into a list that is gone.
        QVERIFY(!w.adapter.callsStartingWith(QStringLiteral("RvFirst")).isEmpty());
        QCOMPARE(w.window.state().SelectedDevice, 0);
    }
};

QTEST_MAIN(tst_frmKR7400)
#include "tst_frmKR7400.moc"
