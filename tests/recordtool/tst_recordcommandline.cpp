#include "IntervalTable.h"
#include "RecordCommandLine.h"

#include <QTemporaryDir>
#include <QtTest>

// The recorder's options: every interval and the forms of a duration, the port, the device
// and the print format, and each kind of mistake ending with status 2 and a message that
// names what was wrong.
class tst_recordcommandline : public QObject
{
    Q_OBJECT

private:
    static RecordCommandLine parse(const QStringList &options)
    {
        return RecordCommandLine::parse(QStringList{QStringLiteral("pelgrin-record")} + options);
    }

private slots:
    void everyIntervalIsTheWindowsRow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("row");
        const QStringList names = RecordCommandLine::intervalNames();
        QCOMPARE(names.size(), IntervalTable::rows().size());
        for (int i = 0; i < names.size(); ++i)
            QTest::addRow("%s", qPrintable(names.at(i))) << names.at(i) << i;
    }
    void everyIntervalIsTheWindowsRow()
    {
        QFETCH(QString, name);
        QFETCH(int, row);
        const RecordCommandLine line = parse({QStringLiteral("--interval"), name});
        QCOMPARE(line.action(), RecordCommandLine::Action::Run);
        QCOMPARE(line.options().interval, &IntervalTable::rows().at(row));
    }

    void durations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("milliseconds"); // -1: refused
        QTest::newRow("minutes") << "90m" << 90LL * 60 * 1000;
        QTest::newRow("hours") << "36h" << 36LL * 3600 * 1000;
        QTest::newRow("combined") << "1h30m" << 90LL * 60 * 1000;
        QTest::newRow("seconds") << "45s" << 45LL * 1000;
        QTest::newRow("days") << "2d" << 2LL * 24 * 3600 * 1000;
        QTest::newRow("bare seconds") << "120" << 120LL * 1000;
        QTest::newRow("ten years") << "3650d" << 3650LL * 24 * 3600 * 1000;
        QTest::newRow("past ten years") << "3651d" << -1LL;
        QTest::newRow("overflowing") << "99999999999999999999h" << -1LL;
        QTest::newRow("unknown unit") << "5x" << -1LL;
        QTest::newRow("negative") << "-5m" << -1LL;
        QTest::newRow("fraction") << "1.5h" << -1LL;
        QTest::newRow("unit only") << "h" << -1LL;
        QTest::newRow("empty") << "" << -1LL;
        QTest::newRow("blank inside") << "1h 30m" << -1LL;
    }
    void durations()
    {
        QFETCH(QString, text);
        QFETCH(qint64, milliseconds);
        QCOMPARE(RecordCommandLine::durationMilliseconds(text), milliseconds);
        const RecordCommandLine line = parse({QStringLiteral("--duration"), text});
        if (milliseconds > 0) {
            QCOMPARE(line.action(), RecordCommandLine::Action::Run);
            QCOMPARE(line.options().durationMs, milliseconds);
        } else {
            QCOMPARE(line.exitCode(), RecordCommandLine::UsageExitCode);
            QVERIFY2(line.output().contains(QStringLiteral("「%1」").arg(text)),
                     qPrintable(line.output()));
        }
    }

    void stopConditions_data()
    {
        QTest::addColumn<QStringList>("conditions");
        QTest::addColumn<QStringList>("texts"); // as read back; empty: refused
        QTest::newRow("voltage") << QStringList{"voltage<1.0"} << QStringList{"voltage<1"};
        QTest::newRow("temperature")
            << QStringList{"temperature>45"} << QStringList{"temperature>45"};
        QTest::newRow("phase ended") << QStringList{"phase-ended"} << QStringList{"phase-ended"};
        QTest::newRow("repeated") << QStringList{"voltage<0.9", "elapsed>3600", "phase-ended"}
                                  << QStringList{"voltage<0.9", "elapsed>3600", "phase-ended"};
        QTest::newRow("unknown quantity") << QStringList{"volts<1"} << QStringList{};
        QTest::newRow("no comparison") << QStringList{"voltage=1"} << QStringList{};
        QTest::newRow("not a number") << QStringList{"voltage<low"} << QStringList{};
        QTest::newRow("one bad of two") << QStringList{"phase-ended", "current>"} << QStringList{};
    }
    void stopConditions()
    {
        QFETCH(QStringList, conditions);
        QFETCH(QStringList, texts);
        QStringList options;
        for (const QString &condition : conditions)
            options << QStringLiteral("--stop-when") << condition;
        const RecordCommandLine line = parse(options);
        if (texts.isEmpty()) {
            QCOMPARE(line.exitCode(), 2);
            QVERIFY2(line.output().contains(QStringLiteral("「")), qPrintable(line.output()));
            return;
        }
        QCOMPARE(line.action(), RecordCommandLine::Action::Run);
        QStringList read;
        for (const AlarmCondition &condition : line.options().stopWhen) {
            read << condition.text();
            QCOMPARE(condition.holdSeconds, AlarmCondition::DefaultHoldSeconds);
        }
        QCOMPARE(read, texts);
    }

    void acceptedValues()
    {
        const RecordCommandLine line =
            parse({QStringLiteral("--port"), QStringLiteral("usb:3"), QStringLiteral("--device"),
                   QStringLiteral("0b00007405010151"), QStringLiteral("--print"),
                   QStringLiteral("jsonl"), QStringLiteral("--scenario"), QStringLiteral("two.bus"),
                   QStringLiteral("-q"), QStringLiteral("/data/cell 7.TXT")});
        QCOMPARE(line.action(), RecordCommandLine::Action::Run);
        const RecordOptions &options = line.options();
        QCOMPARE(options.portType, 6);
        QCOMPARE(options.portNum, 3);
        QCOMPARE(options.device, QStringLiteral("0B00007405010151"));
        QCOMPARE(options.print, RecordOptions::Print::Jsonl);
        QCOMPARE(options.scenario, QStringLiteral("two.bus"));
        QVERIFY(options.quiet);
        QCOMPARE(options.fileBase, QStringLiteral("/data/cell 7"));
        QCOMPARE(options.interval, &IntervalTable::rows().constFirst());
        QCOMPARE(options.durationMs, 0);
    }

    void defaults()
    {
        const RecordCommandLine line = parse({});
        QCOMPARE(line.action(), RecordCommandLine::Action::Run);
        QCOMPARE(line.options().portType, 0);
        QVERIFY(line.options().device.isEmpty());
        QVERIFY(line.options().fileBase.isEmpty());
        QCOMPARE(line.options().print, RecordOptions::Print::None);
        QCOMPARE(line.options().interval->text, QStringLiteral("1 秒"));
    }

    void refused_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("named"); // what the message must name
        QTest::newRow("interval") << QStringList{"--interval", "3s"} << "「3s」";
        QTest::newRow("interval in Japanese") << QStringList{"--interval", "1 秒"} << "「1 秒」";
        QTest::newRow("port kind") << QStringList{"--port", "com:1"} << "「com:1」";
        QTest::newRow("port number") << QStringList{"--port", "serial:16"} << "「serial:16」";
        QTest::newRow("port without number") << QStringList{"--port", "usb:"} << "「usb:」";
        QTest::newRow("device number") << QStringList{"--device", "9"} << "「9」";
        QTest::newRow("device rom length")
            << QStringList{"--device", "0B0000740501015"} << "「0B0000740501015」";
        QTest::newRow("device not hex")
            << QStringList{"--device", "0B0000740501015G"} << "「0B0000740501015G」";
        QTest::newRow("print") << QStringList{"--print", "xml"} << "「xml」";
        QTest::newRow("two files") << QStringList{"a", "b"} << "「b」";
        QTest::newRow("folder only") << QStringList{"logs/"} << "「logs/」";
        QTest::newRow("extension only") << QStringList{".txt"} << "「.txt」";
        QTest::newRow("empty scenario") << QStringList{"--scenario", ""} << "シナリオ";
        QTest::newRow("unknown option") << QStringList{"--colour"} << "colour";
        QTest::newRow("missing value") << QStringList{"--interval"} << "interval";
        QTest::newRow("mqtt scheme") << QStringList{"--mqtt", "http://broker"} << "http://broker";
        QTest::newRow("mqtt without host") << QStringList{"--mqtt", "mqtt://"} << "mqtt://";
        QTest::newRow("mqtt password in url")
            << QStringList{"--mqtt", "mqtt://lab:secret@broker"} << "--mqtt-password-file";
        QTest::newRow("mqtt path") << QStringList{"--mqtt", "mqtt://broker/x"} << "mqtt://broker/x";
        QTest::newRow("topic wildcard")
            << QStringList{"--mqtt", "mqtt://b", "--mqtt-topic", "lab/#"} << "「lab/#」";
        QTest::newRow("topic plus")
            << QStringList{"--mqtt", "mqtt://b", "--mqtt-topic", "a+b"} << "「a+b」";
        QTest::newRow("topic trailing slash")
            << QStringList{"--mqtt", "mqtt://b", "--mqtt-topic", "lab/"} << "「lab/」";
        QTest::newRow("topic empty level")
            << QStringList{"--mqtt", "mqtt://b", "--mqtt-topic", "lab//x"} << "「lab//x」";
        QTest::newRow("rate zero")
            << QStringList{"--mqtt", "mqtt://b", "--mqtt-rate", "0"} << "「0」";
        QTest::newRow("rate negative")
            << QStringList{"--mqtt", "mqtt://b", "--mqtt-rate", "-2"} << "「-2」";
        QTest::newRow("rate word")
            << QStringList{"--mqtt", "mqtt://b", "--mqtt-rate", "fast"} << "「fast」";
        QTest::newRow("rate too high")
            << QStringList{"--mqtt", "mqtt://b", "--mqtt-rate", "1001"} << "「1001」";
        QTest::newRow("rate not a number")
            << QStringList{"--mqtt", "mqtt://b", "--mqtt-rate", "nan"} << "「nan」";
        QTest::newRow("discovery prefix wildcard")
            << QStringList{"--mqtt", "mqtt://b", "--mqtt-discovery-prefix", "ha/#"} << "「ha/#」";
        QTest::newRow("discovery prefix empty")
            << QStringList{"--mqtt", "mqtt://b", "--mqtt-discovery-prefix", ""} << "「」";
        QTest::newRow("mqtt option without --mqtt")
            << QStringList{"--mqtt-topic", "lab"} << "--mqtt-topic";
        QTest::newRow("password without user")
            << QStringList{"--mqtt", "mqtt://b", "--mqtt-password-file", "/etc/hostname"}
            << "--mqtt-user";
        QTest::newRow("authority for plain mqtt")
            << QStringList{"--mqtt", "mqtt://b", "--mqtt-ca", "/etc/hostname"} << "mqtts://";
        QTest::newRow("authority file missing")
            << QStringList{"--mqtt", "mqtts://b", "--mqtt-ca", "/nonexistent/ca.crt"}
            << "/nonexistent/ca.crt";
        QTest::newRow("password file missing") << QStringList{"--mqtt",
                                                              "mqtt://b",
                                                              "--mqtt-user",
                                                              "lab",
                                                              "--mqtt-password-file",
                                                              "/nonexistent/pw"}
                                               << "/nonexistent/pw";
    }
    void refused()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, named);
        const RecordCommandLine line = parse(options);
        QCOMPARE(line.action(), RecordCommandLine::Action::Refuse);
        QCOMPARE(line.exitCode(), 2);
        QVERIFY2(line.output().contains(named), qPrintable(line.output()));
        QVERIFY(line.output().contains(QStringLiteral("pelgrin-record --help")));
    }

    void mqttSettings_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("ca");
        QTest::addColumn<QString>("discovery");
        QTest::newRow("plain, defaults")
            << QStringList{"--mqtt", "mqtt://broker.lan"} << "broker.lan" << 1883 << false
            << "pelgrin" << 1.0 << QString() << "homeassistant";
        QTest::newRow("TLS, own port, prefix, rate and discovery prefix")
            << QStringList{"--mqtt",
                           "mqtts://10.0.0.5:9883",
                           "--mqtt-topic",
                           "lab/bench2",
                           "--mqtt-rate",
                           "0.2",
                           "--mqtt-discovery-prefix",
                           "ha/lab"}
            << "10.0.0.5" << 9883 << true << "lab/bench2" << 0.2 << QString() << "ha/lab";
        // Any readable file passes the command line; the broker's handshake judges it.
        const QString readable = QCoreApplication::applicationFilePath();
        QTest::newRow("TLS default port, the lab's authority")
            << QStringList{"--mqtt", "mqtts://broker", "--mqtt-ca", readable} << "broker" << 8883
            << true << "pelgrin" << 1.0 << readable << "homeassistant";
    }
    void mqttSettings()
    {
        QFETCH(QStringList, options);
        const RecordCommandLine line = parse(options);
        QCOMPARE(line.action(), RecordCommandLine::Action::Run);
        QVERIFY(line.options().mqtt);
        const MqttSettings &mqtt = line.options().mqttSettings;
        QTEST(mqtt.host, "host");
        QTEST(mqtt.port, "port");
        QTEST(mqtt.tls, "tls");
        QTEST(mqtt.topicPrefix, "prefix");
        QTEST(mqtt.rateHz, "rate");
        QTEST(mqtt.caFile, "ca");
        QTEST(mqtt.discoveryPrefix, "discovery");
        QVERIFY(mqtt.user.isEmpty() && mqtt.password.isEmpty());
        QVERIFY(!parse({}).options().mqtt);
    }

    void mqttPasswordComesFromItsFileOnly()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("pw")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("s3cret pass\r\nsecond line\n");
        file.close();
        const RecordCommandLine line = parse(
            {QStringLiteral("--mqtt"), QStringLiteral("mqtt://b"), QStringLiteral("--mqtt-user"),
             QStringLiteral("lab"), QStringLiteral("--mqtt-password-file"), file.fileName()});
        QCOMPARE(line.action(), RecordCommandLine::Action::Run);
        QCOMPARE(line.options().mqttSettings.user, QStringLiteral("lab"));
        QCOMPARE(line.options().mqttSettings.password, QStringLiteral("s3cret pass"));
        // Readable by others, as a file made with the usual umask is: said, as ssh says it.
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const RecordCommandLine warned = parse(
            {QStringLiteral("--mqtt"), QStringLiteral("mqtt://b"), QStringLiteral("--mqtt-user"),
             QStringLiteral("lab"), QStringLiteral("--mqtt-password-file"), file.fileName()});
        QCOMPARE(warned.options().warnings.size(), 1);
        QVERIFY(warned.options().warnings.first().contains(file.fileName()));
        QVERIFY(!warned.options().warnings.first().contains(QStringLiteral("s3cret")));
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(parse({QStringLiteral("--mqtt"), QStringLiteral("mqtt://b"),
                       QStringLiteral("--mqtt-user"), QStringLiteral("lab"),
                       QStringLiteral("--mqtt-password-file"), file.fileName()})
                    .options()
                    .warnings.isEmpty());
        // There is no option that takes the password itself.
        QCOMPARE(parse({QStringLiteral("--mqtt-password"), QStringLiteral("x")}).action(),
                 RecordCommandLine::Action::Refuse);
    }

    void helpAndVersionEndWithZero()
    {
        const RecordCommandLine help = parse({QStringLiteral("--help")});
        QCOMPARE(help.action(), RecordCommandLine::Action::ShowHelp);
        QCOMPARE(help.exitCode(), 0);
        for (const char *option :
             {"--port", "--device", "--interval", "--duration", "--print", "--scenario", "--quiet",
              "--stop-when", "fastest", "--mqtt", "--mqtt-topic", "--mqtt-user",
              "--mqtt-password-file", "--mqtt-rate", "--mqtt-discovery-prefix"})
            QVERIFY2(help.output().contains(QLatin1String(option)), option);
        const RecordCommandLine version = parse({QStringLiteral("-v")});
        QCOMPARE(version.action(), RecordCommandLine::Action::ShowVersion);
        QVERIFY(version.output().startsWith(QStringLiteral("pelgrin-record ")));
    }
};

QTEST_GUILESS_MAIN(tst_recordcommandline)
#include "tst_recordcommandline.moc"
