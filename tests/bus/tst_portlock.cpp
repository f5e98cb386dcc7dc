#include "PortLock.h"
#include "RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// The port lock shared by every user's programs: a second taker is refused with the holder
// named, a file left by a dead process is taken over, a refused change keeps the old port,
// and the file goes with the lock. Also the runtime folder chosen where none is set.
class tst_portlock : public QObject
{
    Q_OBJECT

private:
    static QString userName()
    {
        const passwd *entry = ::getpwuid(::geteuid());
        return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
    }

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("tst_portlock")); }

    void aSecondTakerIsRefusedWithTheHolderNamed()
    {
        QTemporaryDir folder;
        PortLock first(folder.path());
        PortLock second(folder.path());
        QVERIFY(first.acquire(5, 1));
        QVERIFY(!second.acquire(5, 1));
        QCOMPARE(second.holder(), QStringLiteral("tst_portlock (PID %1、ユーザー %2)")
                                      .arg(QCoreApplication::applicationPid())
                                      .arg(userName()));
        // Another port is free, and the file of the held one lets any user take it later.
        QVERIFY(second.acquire(5, 2));
        struct stat info = {};
        QCOMPARE(::stat(QFile::encodeName(first.path(5, 1)).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0666u);
        QCOMPARE(QFileInfo(first.path(5, 1)).fileName(), QStringLiteral("pelgrin-serial-1.lock"));
        QCOMPARE(PortLock::portName(6, 3), QStringLiteral("usb:3"));
    }

    void aLockLeftByADeadProcessIsTakenOver()
    {
        QTemporaryDir folder;
        PortLock lock(folder.path());
        QFile left(lock.path(5, 1));
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.write("999999999\npelgrin-record\nsomeone\n");
        left.close();
        QVERIFY(lock.acquire(5, 1));
        QVERIFY(lock.holds(5, 1));
        PortLock other(folder.path());
        QVERIFY(!other.acquire(5, 1));
        QVERIFY2(other.holder().contains(
                     QStringLiteral("PID %1").arg(QCoreApplication::applicationPid())),
                 qPrintable(other.holder()));
    }

    void aRefusedChangeKeepsTheOldPort()
    {
        QTemporaryDir folder;
        PortLock mine(folder.path());
        PortLock other(folder.path());
        QVERIFY(mine.acquire(5, 1));
        QVERIFY(other.acquire(5, 2));
        QVERIFY(!mine.acquire(5, 2));
        QVERIFY(mine.holds(5, 1));
        PortLock third(folder.path());
        QVERIFY(!third.acquire(5, 1));
        // A change that succeeds gives the old port up.
        QVERIFY(mine.acquire(5, 3));
        QVERIFY(third.acquire(5, 1));
    }

    void theFileGoesWithTheLock()
    {
        QTemporaryDir folder;
        {
            PortLock lock(folder.path());
            QVERIFY(lock.acquire(6, 4));
            QVERIFY(QFile::exists(lock.path(6, 4)));
        }
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    }

    void anUnusableFolderGuardsNothingAndBlocksNothing()
    {
        PortLock lock(QStringLiteral("/nonexistent/pelgrin/locks"));
        QVERIFY(lock.acquire(5, 1));
        QVERIFY(!lock.holds(5, 1));
    }

    void theRuntimeFolderIsChosenQuietlyWhereNoneIsSet()
    {
        QTemporaryDir temporary;
        const QByteArray savedTemp = qgetenv("TMPDIR");
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        qunsetenv("XDG_RUNTIME_DIR");
        RuntimeFolder::ensure();
        const QString chosen = qEnvironmentVariable("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", savedTemp);
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        QCOMPARE(chosen, temporary.filePath(QStringLiteral("runtime-") + userName()));
        struct stat info = {};
        QCOMPARE(::stat(QFile::encodeName(chosen).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0700u);
    }
};

QTEST_GUILESS_MAIN(tst_portlock)
#include "tst_portlock.moc"
