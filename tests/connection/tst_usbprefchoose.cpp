/*
 * Checks that the port dialog never opens a port held by a second PortLock sharing the same
 * temporary folder, whether the port is chosen with OK or found by polling. Each test builds a
 * World with a scripted adapter, prompts and clock, wires the USB object to its own lock, drives
 * the dialog through its combo boxes and buttons, and then inspects the prompts, the dialog
 * result, the recorded adapter calls, both locks and the settings store.
 */
#include "ManualClock.h"
#include "PortLock.h"
#include "ScriptedAdapter.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"
#include "USB.h"
#include "USBPrefChoose.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QtTest>

// The port dialog and the port locks: a port another program holds is never opened, neither
// by choosing it ("OK") nor by polling, and the lock follows every change of port.
class tst_usbprefchoose : public QObject
{
    Q_OBJECT

private:
    // Members are built in declaration order, so the temporary folder must come before both locks
    // that take its path, and the adapter, prompts and clock before the USB object that is given
    // them.
    struct World
    {
        // Only lock is attached to usb, so every port change the dialog makes goes through it;
        // other is never attached and acts as the outside holder.
        World() { usb.setPortLock(&lock); }

        QTemporaryDir locks;
        ScriptedAdapter adapter;
        ScriptedPrompts prompts;
        ManualClock clock;
        PortLock lock{locks.path()};
        // Another program's lock in the same folder.
        PortLock other{locks.path()};
        USB usb{adapter, prompts, clock};

        // Finds the controls by object name, so renaming them in the dialog breaks every test
        // here.
        void choose(USBPrefChoose &dialog, int portNum)
        {
            dialog.findChild<QComboBox *>(QStringLiteral("txtPortNum"))
                ->setCurrentText(QString::number(portNum));
            dialog.findChild<QComboBox *>(QStringLiteral("txtPortType"))
                ->setCurrentText(QStringLiteral("RS-232"));
        }
        // True when any recorded adapter call starts with the session call for that port, with the
        // same 5 used in every lock key.
        bool sessionOpenedOn(int portNum) const
        {
            return !adapter
                        .callsStartingWith(
                            QStringLiteral("RvExtendedStartSession(%1,5)").arg(portNum))
                        .isEmpty();
        }
    };

private slots:
    // Clears saved USB settings before each test, so a port stored by an earlier test cannot leak
    // in, and the first test can expect an empty store.
    void init() { OpenSettingsStore(QStringLiteral("USB"))->clear(); }

    void okOnAHeldPortKeepsThePortInUse()
    {
        World w;
        QVERIFY(w.lock.acquire(5, 1));
        QVERIFY(w.other.acquire(5, 2));
        // The adapter would answer on port 2, so only the other lock can keep the dialog from
        // opening it.
        w.adapter.setupAnswers[{5, 2}] = 1;
        USBPrefChoose dialog(w.usb, nullptr);
        w.choose(dialog, 2);
        dialog.cmdOK_Click();

        // Both locks live in this test process, so the single message names the held port and this
        // process's own PID as its holder.
        QCOMPARE(w.prompts.messages.size(), 1);
        const QString text = w.prompts.messages.first().text;
        QVERIFY2(
            text.contains(QStringLiteral("serial:2")) &&
                text.contains(QStringLiteral("(PID %1").arg(QCoreApplication::applicationPid())),
            qPrintable(text));
        QVERIFY(dialog.result() != QDialog::Accepted);
        QVERIFY(!w.sessionOpenedOn(2));
        QVERIFY(w.lock.holds(5, 1));
        QVERIFY(OpenSettingsStore(QStringLiteral("USB"))->allKeys().isEmpty());
    }

    void okOnAFreePortMovesTheLock()
    {
        World w;
        QVERIFY(w.lock.acquire(5, 1));
        w.adapter.setupAnswers[{5, 3}] = 1;
        USBPrefChoose dialog(w.usb, nullptr);
        w.choose(dialog, 3);
        dialog.cmdOK_Click();

        QVERIFY(w.prompts.messages.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(w.sessionOpenedOn(3));
        QVERIFY(w.lock.holds(5, 3));
        // The old port is given up: another program may take it now, the new one not.
        QVERIFY(w.other.acquire(5, 1));
        QVERIFY(!w.other.acquire(5, 3));
    }

    void pollingPassesOverAHeldPortAndSaysWhoHoldsIt()
    {
        World w;
        QVERIFY(w.other.acquire(5, 0));
        // Ports 0 and 1 both answer, so polling would take port 0 first; skipping it shows the
        // lock is consulted.
        w.adapter.setupAnswers[{5, 0}] = 1;
        w.adapter.setupAnswers[{5, 1}] = 1;
        USBPrefChoose dialog(w.usb, nullptr);
        dialog.cmdPoll_Click();

        QVERIFY(!w.sessionOpenedOn(0));
        QVERIFY(w.sessionOpenedOn(1));
        QCOMPARE(w.usb.Ruvo.PortNum, std::int16_t(1));
        QVERIFY(w.lock.holds(5, 1));
        QCOMPARE(w.prompts.messages.size(), 1);
        const QString text = w.prompts.messages.first().text;
        QVERIFY2(
            text.contains(QStringLiteral("serial:0")) &&
                text.contains(QStringLiteral("(PID %1").arg(QCoreApplication::applicationPid())),
            qPrintable(text));
    }

    void pollingThatFindsNothingHoldsNoPort()
    {
        World w;
        // No setup answer is scripted, so polling finds no port, and the port held before must be
        // released.
        QVERIFY(w.lock.acquire(5, 1));
        USBPrefChoose dialog(w.usb, nullptr);
        dialog.cmdPoll_Click();

        QVERIFY(!w.lock.holds(5, 1));
        QVERIFY(w.other.acquire(5, 1));
    }
};

QTEST_MAIN(tst_usbprefchoose)
#include "tst_usbprefchoose.moc"
