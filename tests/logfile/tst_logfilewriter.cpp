#include "DiskLogFileAccess.h"
#include "FileErrorText.h"
#include "LogFileAccess.h"
#include "LogFileWriter.h"
#include "LogFormat.h"

#include <QFile>
#include <QMap>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace {

// How a write can stop part-way.
enum class Fault
{
    Killed,    // the program dies: nothing works after the stop
    Transient, // only the write that runs out fails; later ones work again
    DiskFull   // the budget is free space: growing the file takes it, cutting gives it back
};

} // namespace

Q_DECLARE_METATYPE(Fault)

// How the log file grows: in place with the bytes of a whole rewrite, never leaving the
// completed lines behind whatever byte a crash or a failed write stops at, and repaired by
// the next write.
class tst_logfilewriter : public QObject
{
    Q_OBJECT

private:
    // Files in memory, written by a writer that stops after `budget` bytes as `fault` says.
    // `durable` holds each file as of its last sync: what a power cut leaves.
    class FaultyAccess : public LogFileAccess
    {
    public:
        QMap<QString, QByteArray> files;
        QMap<QString, QByteArray> durable;
        qint64 budget = std::numeric_limits<qint64>::max();
        Fault fault = Fault::Killed;
        int replaces = 0;
        qint64 bytesWritten = 0;
        QStringList operations;

        bool replace(const QString &path, const QByteArray &bytes, QString *reason) override
        {
            ++replaces;
            operations << QStringLiteral("replace");
            // Written aside, synced and renamed: the old file stays whole when it stops.
            if (!spend(bytes.size(), reason))
                return false;
            if (fault == Fault::DiskFull)
                budget += files.value(path).size();
            files[path] = bytes;
            durable[path] = bytes;
            return true;
        }
        bool open(const QString &path, QString *reason) override
        {
            if (!files.contains(path)) {
                *reason = QStringLiteral("missing");
                return false;
            }
            m_open = path;
            return true;
        }
        qint64 size() override { return files[m_open].size(); }
        QByteArray read(qint64 position, qint64 count) override
        {
            return files[m_open].mid(position, count);
        }
        bool write(qint64 position, const QByteArray &bytes, QString *reason) override
        {
            operations << QStringLiteral("write %1 at %2").arg(bytes.size()).arg(position);
            QByteArray &file = files[m_open];
            const qint64 inside = std::clamp<qint64>(file.size() - position, 0, bytes.size());
            // A full disk still lets the bytes inside the file be overwritten: only growth costs.
            const qint64 cost = fault == Fault::DiskFull ? bytes.size() - inside : bytes.size();
            const qint64 allowed = std::min<qint64>(bytes.size(), bytes.size() - cost + budget);
            if (file.size() < position + allowed)
                file.resize(position + allowed);
            file.replace(position, allowed, bytes.left(allowed));
            return spend(cost, reason);
        }
        bool truncate(qint64 size, QString *reason) override
        {
            operations << QStringLiteral("truncate");
            if (m_stopped) {
                *reason = QStringLiteral("stopped");
                return false;
            }
            QByteArray &file = files[m_open];
            if (fault == Fault::DiskFull)
                budget += std::max<qint64>(0, file.size() - size);
            file.truncate(size);
            return true;
        }
        bool sync(QString *reason) override
        {
            operations << QStringLiteral("sync");
            if (m_stopped) {
                *reason = QStringLiteral("stopped");
                return false;
            }
            durable[m_open] = files[m_open];
            return true;
        }
        void close() override { m_open.clear(); }

    private:
        bool spend(qint64 count, QString *reason)
        {
            const qint64 spent = std::min(count, budget);
            bytesWritten += spent;
            budget -= spent;
            if (count <= spent)
                return true;
            switch (fault) {
            case Fault::Killed:
                *reason = QStringLiteral("stopped");
                budget = 0;
                m_stopped = true;
                break;
            case Fault::Transient:
                *reason = QStringLiteral("stopped");
                budget = std::numeric_limits<qint64>::max();
                break;
            case Fault::DiskFull:
                *reason = FileErrorText::noSpace();
                break;
            }
            return false;
        }

        QString m_open;
        bool m_stopped = false;
    };

    static QByteArray lines(int first, int count)
    {
        QByteArray text;
        for (int i = first; i < first + count; ++i)
            text += "\r\n" + QByteArray::number(52345 + i) + ".67\t1.235\t-200.123\t24.125\t5.50";
        return text;
    }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot open)");
    }

    static QByteArray header() { return QByteArrayLiteral("\r\n\x8e\x9e\x8a\xd4    \t\x93\x64"); }

    // The old item whole, from the opening to the closing quote, with nothing else quoted
    // before it: what a reader of one quoted item gets.
    static bool startsWithItem(const QByteArray &file, const QByteArray &buffer)
    {
        return file.startsWith('"' + buffer + '"');
    }

private slots:
    void growsInPlaceWithTheBytesOfARewrite()
    {
        FaultyAccess disk;
        LogFileWriter writer(disk);
        const QString path = QStringLiteral("log.txt");
        QByteArray buffer;
        QString reason;
        for (int flush = 0; flush < 5; ++flush) {
            const QByteArray added = (flush == 0 ? header() : QByteArray()) + lines(flush * 51, 51);
            const qint64 before = disk.bytesWritten;
            QVERIFY(writer.write(path, buffer, added, flush > 0, false, &reason));
            buffer += added;
            QCOMPARE(disk.files[path], LogFormat::QuotedItem(buffer));
            // Only the first flush writes the file whole; later ones write just the lines.
            if (flush > 0)
                QCOMPARE(disk.bytesWritten - before, added.size() + 3);
        }
        QCOMPARE(disk.replaces, 1);
        // A flush without new lines leaves the file as it is.
        QVERIFY(writer.write(path, buffer, {}, true, false, &reason));
        QCOMPARE(disk.files[path], LogFormat::QuotedItem(buffer));
    }

    void lastByteIsSyncedAfterTheRest_data()
    {
        QTest::addColumn<bool>("finished");
        QTest::newRow("more to come") << false;
        QTest::newRow("file finished") << true;
    }

    void lastByteIsSyncedAfterTheRest()
    {
        QFETCH(bool, finished);

        FaultyAccess disk;
        LogFileWriter writer(disk);
        QString reason;
        QVERIFY(writer.write(QStringLiteral("log"), {}, header(), false, false, &reason));
        disk.operations.clear();
        const QByteArray added = lines(0, 51);
        QVERIFY(writer.write(QStringLiteral("log"), header(), added, true, finished, &reason));
        const qint64 itemEnd = LogFormat::QuotedItem(header()).size() - 3;
        // The item grows only with the one-byte write, after everything else is synced, and
        // that byte is synced before the write returns, whether or not more lines follow.
        const QStringList expected = {
            QStringLiteral("write %1 at %2").arg(added.size()).arg(itemEnd + 3),
            QStringLiteral("write 2 at %1").arg(itemEnd + 1), QStringLiteral("sync"),
            QStringLiteral("write 1 at %1").arg(itemEnd), QStringLiteral("sync")};
        QCOMPARE(disk.operations, expected);
    }

    void stopAtEveryByteKeepsTheCompletedLines_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("finished");
        QTest::newRow("killed") << Fault::Killed << false;
        QTest::newRow("killed while finishing") << Fault::Killed << true;
        QTest::newRow("write fails once") << Fault::Transient << false;
        QTest::newRow("disk full") << Fault::DiskFull << false;
        QTest::newRow("disk full while finishing") << Fault::DiskFull << true;
    }

    // `stop` bytes go through (for a full disk: the file can grow by that many), for every
    // count short of the whole write. A power cut at the end of it keeps what was synced.
    void stopAtEveryByteKeepsTheCompletedLines()
    {
        QFETCH(Fault, fault);
        QFETCH(bool, finished);

        const QString path = QStringLiteral("log.txt");
        const QByteArray written = header() + lines(0, 52);
        const QByteArray added = lines(52, 51);
        const QByteArray more = lines(103, 51);
        const QByteArray old = LogFormat::QuotedItem(written);
        const qint64 needed = fault == Fault::DiskFull ? added.size() : added.size() + 3;
        for (qint64 stop = 0; stop <= needed; ++stop) {
            const QByteArray where = QByteArray::number(stop);
            FaultyAccess disk;
            disk.files[path] = old;
            disk.durable[path] = old;
            disk.budget = stop;
            disk.fault = fault;
            LogFileWriter writer(disk);
            QString reason;
            const bool done = writer.write(path, written, added, true, finished, &reason);
            const QByteArray torn = disk.files[path];
            if (done) {
                QCOMPARE(stop, needed);
                QCOMPARE(torn, LogFormat::QuotedItem(written + added));
                // A power cut right after the write loses none of its lines.
                QCOMPARE(disk.durable[path], torn);
                continue;
            }
            QVERIFY2(startsWithItem(torn, written), where);
            QVERIFY2(startsWithItem(disk.durable[path], written), where);
            if (fault == Fault::Killed) {
                QCOMPARE(reason, QStringLiteral("stopped"));
            } else {
                // Cut back to the old item before the write returns: the file holds nothing
                // torn while the message is on screen.
                QVERIFY2(torn == old, where);
                QCOMPARE(disk.durable[path], old);
                QCOMPARE(reason, fault == Fault::DiskFull ? FileErrorText::noSpace()
                                                          : QStringLiteral("stopped"));
            }

            // The next flush of the same recording, the failed lines still pending.
            disk = FaultyAccess();
            disk.files[path] = torn;
            QVERIFY(writer.write(path, written, added + more, true, false, &reason));
            QCOMPARE(disk.files[path], LogFormat::QuotedItem(written + added + more));

            // A new recording after a kill writes its file whole.
            disk.files[path] = torn;
            QVERIFY(writer.write(path, {}, header() + more, false, false, &reason));
            QCOMPARE(disk.files[path], LogFormat::QuotedItem(header() + more));
        }
    }

    void firstWriteThatStopsLeavesTheOldFile()
    {
        const QString path = QStringLiteral("log.txt");
        const QByteArray previous = LogFormat::QuotedItem(header() + lines(0, 3));
        const QByteArray item = LogFormat::QuotedItem(header() + lines(0, 52));
        for (qint64 stop = 0; stop < item.size(); ++stop) {
            FaultyAccess disk;
            disk.files[path] = previous;
            disk.budget = stop;
            LogFileWriter writer(disk);
            QString reason;
            QVERIFY(!writer.write(path, {}, header() + lines(0, 52), false, false, &reason));
            QCOMPARE(disk.files[path], previous);
        }
    }

    void fileChangedBehindTheRecordingIsWrittenWhole_data()
    {
        QTest::addColumn<QByteArray>("change");
        QTest::newRow("missing") << QByteArray("delete");
        QTest::newRow("emptied") << QByteArray("");
        QTest::newRow("shorter") << QByteArray("cut");
        QTest::newRow("torn tail after the item") << QByteArray("tail");
        QTest::newRow("no closing quote") << QByteArray("unquoted");
    }

    void fileChangedBehindTheRecordingIsWrittenWhole()
    {
        QFETCH(QByteArray, change);

        const QString path = QStringLiteral("log.txt");
        const QByteArray written = header() + lines(0, 52);
        const QByteArray added = lines(52, 51);
        FaultyAccess disk;
        QByteArray file = LogFormat::QuotedItem(written);
        if (change == "delete")
            file.clear();
        else if (change == "cut")
            file.chop(10);
        else if (change == "tail")
            file += lines(52, 1).left(9);
        else if (change == "unquoted")
            file[file.size() - 3] = 'x';
        else
            file = change;
        if (change != "delete")
            disk.files[path] = file;
        LogFileWriter writer(disk);
        QString reason;
        QVERIFY(writer.write(path, written, added, true, false, &reason));
        QCOMPARE(disk.files[path], LogFormat::QuotedItem(written + added));
        QCOMPARE(disk.replaces, change == "tail" ? 0 : 1);
    }

    void diskFileGrowsInPlace()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.txt"));
        DiskLogFileAccess disk;
        LogFileWriter writer(disk);
        QString reason;
        QVERIFY(writer.write(path, {}, header(), false, false, &reason));
        QVERIFY(writer.write(path, header(), lines(0, 51), true, false, &reason));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), LogFormat::QuotedItem(header() + lines(0, 51)));

        // A folder where the file should be cannot be written either way.
        const QString blocked = dir.filePath(QStringLiteral("blocked.txt"));
        QVERIFY(QDir().mkpath(blocked));
        QVERIFY(!writer.write(blocked, header(), lines(0, 1), true, false, &reason));
        QVERIFY(!reason.isEmpty());
    }

    // A real small file system filled up by the growing file: the reason names the full
    // disk, the file is back to its last complete item when the write returns, and once
    // space is freed the pending lines go in.
    void fullDiskOnARealFileSystem()
    {
#ifdef Q_OS_LINUX
        if (::geteuid() != 0)
            QSKIP("a small file system is made by mounting a tmpfs, which needs root");
        // A mount of this process's own, gone with it whatever happens to the test.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            QSKIP(qPrintable(QStringLiteral("no mount namespace of its own here: %1")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno)))));
        QTemporaryDir dir;
        const QByteArray mountPoint = QFile::encodeName(dir.path());
        if (::mount("tmpfs", mountPoint.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    "size=64k,mode=0700") != 0)
            QSKIP(qPrintable(QStringLiteral("cannot mount a small tmpfs here: %1")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno)))));
        const auto unmount = qScopeGuard([&] { ::umount2(mountPoint.constData(), MNT_DETACH); });

        const QString path = dir.filePath(QStringLiteral("log.txt"));
        const QString ballast = dir.filePath(QStringLiteral("ballast"));
        QFile ballastFile(ballast);
        QVERIFY(ballastFile.open(QIODevice::WriteOnly));
        QCOMPARE(ballastFile.write(QByteArray(16 * 1024, 'x')), 16 * 1024);
        ballastFile.close();

        DiskLogFileAccess disk;
        LogFileWriter writer(disk);
        QString reason;
        QByteArray written = header();
        QVERIFY(writer.write(path, {}, written, false, false, &reason));
        int flush = 0;
        while (flush < 100 &&
               writer.write(path, written, lines(flush * 51, 51), true, false, &reason))
            written += lines(flush++ * 51, 51);
        QVERIFY2(flush < 100, "the small file system never filled up");
        QCOMPARE(reason, FileErrorText::noSpace());
        QCOMPARE(readFile(path), LogFormat::QuotedItem(written));

        // A new file written whole does not fit either; nothing of it is left behind.
        const QString other = dir.filePath(QStringLiteral("other.txt"));
        QVERIFY(!writer.write(other, {}, header() + lines(0, 400), false, false, &reason));
        QCOMPARE(reason, FileErrorText::noSpace());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("ballast"), QStringLiteral("log.txt")}));

        QVERIFY(QFile::remove(ballast));
        const QByteArray pending = lines(flush * 51, 102);
        QVERIFY2(writer.write(path, written, pending, true, true, &reason), qPrintable(reason));
        QCOMPARE(readFile(path), LogFormat::QuotedItem(written + pending));
#else
        QSKIP("a small file system is made by mounting a Linux tmpfs");
#endif
    }
};

QTEST_APPLESS_MAIN(tst_logfilewriter)
#include "tst_logfilewriter.moc"
