#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

// pelgrin-record as a user runs it, against the simulated board: a signal ends the recording
// with the file complete and status 0, a second recorder on the same port is refused with the
// first one named (under another user too), every --print jsonl line is a JSON object
// matching the file, a reader closing the pipe ends the recording as a signal does, and a log
// file that cannot be made ends the run at once.
class tst_recordprocess : public QObject
{
    Q_OBJECT

private:
    static constexpr int kStartMilliseconds = 30000;

    static QString program()
    {
        return qEnvironmentVariable("PELGRIN_TEST_BIN") + QStringLiteral("/pelgrin-record");
    }

    static QByteArray contents(const QString &name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Waits until the recorder has printed `count` lines; false when it ends or times out.
    static bool waitForLines(QProcess &process, QByteArray &printed, int count)
    {
        QElapsedTimer waited;
        waited.start();
        while (printed.count('\n') < count && waited.elapsed() < kStartMilliseconds) {
            if (process.state() != QProcess::Running)
                return false;
            process.waitForReadyRead(1000);
            printed += process.readAllStandardOutput();
        }
        return printed.count('\n') >= count;
    }

private slots:
    void signalEndsTheRecordingWithTheFileComplete_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void signalEndsTheRecordingWithTheFileComplete()
    {
        QFETCH(int, signalNumber);
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("cell"));
        QProcess recorder;
        recorder.start(program(), {QStringLiteral("--interval"), QStringLiteral("fastest"),
                                   QStringLiteral("--print"), QStringLiteral("jsonl"), base});
        QVERIFY(recorder.waitForStarted(kStartMilliseconds));
        QByteArray printed;
        QVERIFY2(waitForLines(recorder, printed, 120), recorder.readAllStandardError().constData());

        // A second recorder on the same port is refused before it touches the bus.
        QProcess second;
        second.start(program(), {dir.filePath(QStringLiteral("other"))});
        QVERIFY(second.waitForFinished(kStartMilliseconds));
        QCOMPARE(second.exitCode(), 3);
        const QString refusal = QString::fromUtf8(second.readAllStandardError());
        QVERIFY2(refusal.contains(QStringLiteral("serial:1")) &&
                     refusal.contains(
                         QStringLiteral("pelgrin-record (PID %1").arg(recorder.processId())),
                 qPrintable(refusal));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("other.txt"))));

        QCOMPARE(::kill(static_cast<pid_t>(recorder.processId()), signalNumber), 0);
        QVERIFY(recorder.waitForFinished(kStartMilliseconds));
        QCOMPARE(recorder.exitStatus(), QProcess::NormalExit);
        QCOMPARE(recorder.exitCode(), 0);
        printed += recorder.readAllStandardOutput();

        const QList<QByteArray> lines = printed.trimmed().split('\n');
        const QByteArray file = contents(base + QStringLiteral(".txt"));
        QVERIFY(file.startsWith("\"\r\n"));
        QVERIFY(file.endsWith("\"\r\n"));
        const QString decoded = QStringDecoder("Shift_JIS").decode(file.mid(3, file.size() - 6));
        const QStringList fileLines = decoded.split(QStringLiteral("\r\n"));
        // The header, then exactly the printed samples.
        QCOMPARE(fileLines.size(), lines.size() + 1);
        for (int i = 0; i < lines.size(); ++i) {
            QJsonParseError error;
            const QJsonObject sample = QJsonDocument::fromJson(lines.at(i), &error).object();
            QVERIFY2(error.error == QJsonParseError::NoError, lines.at(i).constData());
            const QStringList fields = fileLines.at(i + 1).split(QLatin1Char('\t'));
            QCOMPARE(sample.value(QStringLiteral("time")).toString(), fields.at(0));
            QCOMPARE(sample.value(QStringLiteral("voltage_V")).toDouble(), fields.at(1).toDouble());
            QCOMPARE(sample.value(QStringLiteral("charge_mAh")).toDouble(),
                     fields.at(4).toDouble());
        }
    }

    void closedStandardOutputEndsTheRecordingWhole()
    {
        // `| head -3`: the header and two samples are read, then the pipe is closed.
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("cell"));
        QProcess shell;
        shell.start(QStringLiteral("bash"),
                    {QStringLiteral("-c"),
                     QStringLiteral("\"$0\" \"$@\" | head -3; exit ${PIPESTATUS[0]}"), program(),
                     QStringLiteral("--interval"), QStringLiteral("fastest"),
                     QStringLiteral("--print"), QStringLiteral("csv"), base});
        QVERIFY(shell.waitForFinished(kStartMilliseconds));
        const QByteArray said = shell.readAllStandardError();
        QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
        QVERIFY2(shell.exitCode() == 0, said.constData());
        const QList<QByteArray> printed = shell.readAllStandardOutput().trimmed().split('\n');
        QCOMPARE(printed.size(), 3);
        QCOMPARE(printed.first(), QByteArray("time,voltage_V,current_mA,temperature_C,charge_mAh"));
        // The file is complete and starts with the samples printed.
        const QByteArray file = contents(base + QStringLiteral(".txt"));
        QVERIFY(file.endsWith("\"\r\n"));
        const QStringList fileLines =
            QString(QStringDecoder("Shift_JIS").decode(file.mid(3, file.size() - 6)))
                .split(QStringLiteral("\r\n"));
        QVERIFY(fileLines.size() >= 3);
        for (int i = 1; i < 3; ++i)
            QCOMPARE(fileLines.at(i).split(QLatin1Char('\t')).first(),
                     QString::fromUtf8(printed.at(i).split(',').first()));
        // The port is free again: no lock is left behind.
        QVERIFY(QDir(qEnvironmentVariable("PELGRIN_LOCK_DIR"))
                    .entryList({QStringLiteral("pelgrin-*.lock")}, QDir::Files)
                    .isEmpty());
    }

    void unwritableLogFileEndsTheRunAtOnce()
    {
        // A file under a regular file: no one can make it, root neither. At an hour's
        // interval the first write would be two days away.
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("notafolder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString base = dir.filePath(QStringLiteral("notafolder/cells/run"));
        QProcess recorder;
        recorder.start(program(), {QStringLiteral("--interval"), QStringLiteral("1h"), base});
        QVERIFY(recorder.waitForFinished(kStartMilliseconds));
        QCOMPARE(recorder.exitCode(), 1);
        const QString said = QString::fromLocal8Bit(recorder.readAllStandardError());
        QVERIFY2(
            said.contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("notafolder")))),
            qPrintable(said));
        QVERIFY(QDir(qEnvironmentVariable("PELGRIN_LOCK_DIR"))
                    .entryList({QStringLiteral("pelgrin-*.lock")}, QDir::Files)
                    .isEmpty());
    }

    void aPortHeldByAnotherUserIsRefused()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to run a recorder as another user (setpriv); the lock across users "
                  "is not tried");
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            QSKIP("setpriv (util-linux) is not installed");
        // A lock folder as /run/lock is: anyone may make files there, only their maker remove
        // them. Everything the other user's recorder writes goes below it.
        QTemporaryDir dir;
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 01777) == 0);
        const QString locks = dir.filePath(QStringLiteral("lock"));
        const QString home = dir.filePath(QStringLiteral("home"));
        for (const QString &folder : {locks, home}) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 01777) == 0);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PELGRIN_LOCK_DIR"), locks);
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));

        // The other user's recorder holds serial:1.
        QProcess other;
        other.setProcessEnvironment(environment);
        other.start(QStringLiteral("setpriv"),
                    {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                     QStringLiteral("--clear-groups"), program(), QStringLiteral("--interval"),
                     QStringLiteral("fastest"), QStringLiteral("--print"), QStringLiteral("csv"),
                     home + QStringLiteral("/other")});
        QVERIFY(other.waitForStarted(kStartMilliseconds));
        QByteArray printed;
        QVERIFY2(waitForLines(other, printed, 3), other.readAllStandardError().constData());

        QProcess mine;
        mine.setProcessEnvironment(environment);
        mine.start(program(), {dir.filePath(QStringLiteral("mine"))});
        QVERIFY(mine.waitForFinished(kStartMilliseconds));
        QCOMPARE(mine.exitCode(), 3);
        const QString refusal = QString::fromLocal8Bit(mine.readAllStandardError());
        QVERIFY2(
            refusal.contains(QStringLiteral("serial:1")) &&
                refusal.contains(QStringLiteral("pelgrin-record (PID %1").arg(other.processId())) &&
                refusal.contains(QStringLiteral("nobody")),
            qPrintable(refusal));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("mine.txt"))));

        // Killed, the other user's recorder leaves its lock file behind; its lock went with it.
        other.kill();
        QVERIFY(other.waitForFinished(kStartMilliseconds));
        QCOMPARE(QDir(locks).entryList({QStringLiteral("pelgrin-*.lock")}, QDir::Files).size(), 1);
        QProcess after;
        after.setProcessEnvironment(environment);
        after.start(program(), {QStringLiteral("--duration"), QStringLiteral("1s"),
                                dir.filePath(QStringLiteral("after"))});
        QVERIFY(after.waitForFinished(kStartMilliseconds));
        QVERIFY2(after.exitCode() == 0, after.readAllStandardError().constData());
        QVERIFY(contents(dir.filePath(QStringLiteral("after.txt"))).endsWith("\"\r\n"));
    }

    void missingAdapterEndsWithThree()
    {
        QTemporaryDir dir;
        QProcess recorder;
        recorder.start(program(), {QStringLiteral("--port"), QStringLiteral("usb:9"),
                                   dir.filePath(QStringLiteral("cell"))});
        QVERIFY(recorder.waitForFinished(kStartMilliseconds));
        QCOMPARE(recorder.exitCode(), 3);
        QVERIFY(
            QString::fromUtf8(recorder.readAllStandardError()).contains(QStringLiteral("usb:9")));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("cell.txt"))));
    }
};

QTEST_GUILESS_MAIN(tst_recordprocess)
#include "tst_recordprocess.moc"
