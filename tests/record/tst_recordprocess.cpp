#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// pelgrin-record as a user runs it, against the simulated board: a signal ends the recording
// with the file complete and status 0, a second recorder on the same port is refused with the
// first one named, and every --print jsonl line is a JSON object matching the file.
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
        QVERIFY2(refusal.contains(QStringLiteral("serial-1")) &&
                     refusal.contains(
                         QStringLiteral("pelgrin-record (PID %1)").arg(recorder.processId())),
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

    void missingAdapterEndsWithThree()
    {
        QTemporaryDir dir;
        QProcess recorder;
        recorder.start(program(), {QStringLiteral("--port"), QStringLiteral("usb:9"),
                                   dir.filePath(QStringLiteral("cell"))});
        QVERIFY(recorder.waitForFinished(kStartMilliseconds));
        QCOMPARE(recorder.exitCode(), 3);
        QVERIFY(
            QString::fromUtf8(recorder.readAllStandardError()).contains(QStringLiteral("usb-9")));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("cell.txt"))));
    }
};

QTEST_GUILESS_MAIN(tst_recordprocess)
#include "tst_recordprocess.moc"
