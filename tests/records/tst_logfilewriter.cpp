#include "DiskLogFileAccess.h"
#include "LogFileAccess.h"
#include "LogFileWriter.h"
#include "LogFormat.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

// How the log file grows: in place with the bytes of a whole rewrite, never leaving the
// completed lines behind whatever byte a crash or a failed write stops at, and repaired by
// the next write.
class tst_logfilewriter : public QObject
{
    Q_OBJECT

private:
    // Files in memory, written by a writer that stops for good after `budget` bytes, as a
    // killed program does. With `transient`, only the write that runs out fails: later ones
    // work again, as after a brief full disk.
    class FaultyAccess : public LogFileAccess
    {
    public:
        QMap<QString, QByteArray> files;
        qint64 budget = std::numeric_limits<qint64>::max();
        bool transient = false;
        int replaces = 0;
        qint64 bytesWritten = 0;
        QStringList operations;

        bool replace(const QString &path, const QByteArray &bytes, QString *reason) override
        {
            ++replaces;
            operations << QStringLiteral("replace");
            // Written aside and renamed: the old file stays whole when it stops.
            if (!spend(bytes.size(), reason))
                return false;
            files[path] = bytes;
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
            const qint64 allowed = std::min<qint64>(bytes.size(), budget);
            if (file.size() < position + allowed)
                file.resize(position + allowed);
            file.replace(position, allowed, bytes.left(allowed));
            return spend(bytes.size(), reason);
        }
        bool truncate(qint64 size, QString *reason) override
        {
            operations << QStringLiteral("truncate");
            if (m_stopped) {
                *reason = QStringLiteral("stopped");
                return false;
            }
            files[m_open].truncate(size);
            return true;
        }
        bool sync(QString *reason) override
        {
            operations << QStringLiteral("sync");
            if (m_stopped) {
                *reason = QStringLiteral("stopped");
                return false;
            }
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
            *reason = QStringLiteral("stopped");
            budget = transient ? std::numeric_limits<qint64>::max() : 0;
            m_stopped = !transient;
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

    void lastByteWaitsForTheRestOnDisk_data()
    {
        QTest::addColumn<bool>("finished");
        QTest::newRow("more to come") << false;
        QTest::newRow("file finished") << true;
    }

    void lastByteWaitsForTheRestOnDisk()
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
        // The item grows only with the final one-byte write, after everything else is synced;
        // a finished file syncs that byte too, others leave it to the next write's sync.
        QStringList expected = {QStringLiteral("write %1 at %2").arg(added.size()).arg(itemEnd + 3),
                                QStringLiteral("write 2 at %1").arg(itemEnd + 1),
                                QStringLiteral("sync"),
                                QStringLiteral("write 1 at %1").arg(itemEnd)};
        if (finished)
            expected << QStringLiteral("sync");
        QCOMPARE(disk.operations, expected);
    }

    void stopAtEveryByteKeepsTheCompletedLines_data()
    {
        QTest::addColumn<bool>("transient");
        QTest::addColumn<bool>("finished");
        QTest::newRow("killed") << false << false;
        QTest::newRow("killed while finishing") << false << true;
        QTest::newRow("write fails once") << true << false;
    }

    void stopAtEveryByteKeepsTheCompletedLines()
    {
        QFETCH(bool, transient);
        QFETCH(bool, finished);

        const QString path = QStringLiteral("log.txt");
        const QByteArray written = header() + lines(0, 52);
        const QByteArray added = lines(52, 51);
        const QByteArray more = lines(103, 51);
        const QByteArray old = LogFormat::QuotedItem(written);
        const qint64 growth = added.size() + 3;
        for (qint64 stop = 0; stop <= growth; ++stop) {
            FaultyAccess disk;
            disk.files[path] = old;
            disk.budget = stop;
            disk.transient = transient;
            LogFileWriter writer(disk);
            QString reason;
            const bool done = writer.write(path, written, added, true, finished, &reason);
            const QByteArray torn = disk.files[path];
            if (done) {
                QCOMPARE(stop, growth);
                QCOMPARE(torn, LogFormat::QuotedItem(written + added));
                continue;
            }
            QVERIFY2(startsWithItem(torn, written), qPrintable(QString::number(stop)));
            QCOMPARE(reason, QStringLiteral("stopped"));
            if (transient) // put back at once
                QCOMPARE(torn, old);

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
};

QTEST_APPLESS_MAIN(tst_logfilewriter)
#include "tst_logfilewriter.moc"
