#include "Bridge.h"
#include "RecordingBus.h"

#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(std::function<int(VemlinkBus &)>)

// The bridge operations' exact traffic: access sequences, line operations and the two- and
// three-wire byte transfers, against a bus that writes down every call.
class tst_bridge : public QObject
{
    Q_OBJECT

private:
    using Operation = std::function<int(VemlinkBus &)>;

    // "send 22, read" for every byte written as one slot of a sequence.
    static QStringList slotTraffic(std::initializer_list<int> bytes)
    {
        QStringList traffic;
        for (const int byte : bytes)
            traffic << QStringLiteral("send ") +
                           QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper()
                    << QStringLiteral("read");
        return traffic;
    }
    static QStringList accessTraffic(int rom, const char *channel)
    {
        return {QStringLiteral("reset"),   QStringLiteral("match %1").arg(rom),
                QStringLiteral("send F5"), QStringLiteral("send ") + channel,
                QStringLiteral("send FF"), QStringLiteral("read")};
    }

private slots:
    void sequences_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<bool>("presence");
        QTest::addColumn<QList<int>>("script");
        QTest::addColumn<QStringList>("traffic");
        QTest::addColumn<int>("result");
        using B = VemlinkBus;
        const QStringList resetOnly{QStringLiteral("reset")};
        const auto accessRow = [&](const char *name, Operation op, int rom, const char *channel) {
            QTest::newRow(name) << op << true << QList<int>{} << accessTraffic(rom, channel) << 1;
            QTest::newRow((QByteArray(name) + " without presence").constData())
                << op << false << QList<int>{} << resetOnly << 0;
        };
        accessRow(
            "Access2Wire", [](B &b) { return int(Bridge::Access2Wire(b, 2)); }, 2, "2C");
        accessRow(
            "AccessGP2", [](B &b) { return int(Bridge::AccessGP2(b, 2)); }, 2, "6C");
        accessRow(
            "Access3Wire", [](B &b) { return int(Bridge::Access3Wire(b, 3)); }, 3, "2C");
        accessRow(
            "AccessGP1", [](B &b) { return int(Bridge::AccessGP1(b, 3)); }, 3, "6C");

        // Line operations read 0x3C: even bits 0x14, odd bits 0x28.
        const auto lineRow = [](const char *name, void (*op)(B &), const char *sent) {
            QTest::newRow(name) << Operation([op](B &b) {
                op(b);
                return 0;
            }) << true << QList<int>{0x3C}
                                << QStringList{QStringLiteral("read"),
                                               QStringLiteral("send ") + sent}
                                << 0;
        };
        lineRow("CLOCKHigh", Bridge::CLOCKHigh, "BE");
        lineRow("GPIOHigh", Bridge::GPIOHigh, "BE");
        lineRow("CLOCKLow", Bridge::CLOCKLow, "14");
        lineRow("GPIOLow", Bridge::GPIOLow, "14");
        lineRow("DATAHigh", Bridge::DATAHigh, "7D");
        lineRow("ResetHigh", Bridge::ResetHigh, "7D");
        lineRow("DATALow", Bridge::DATALow, "28");
        lineRow("ResetLow", Bridge::ResetLow, "28");

        const auto none = [](void (*op)(B &)) {
            return Operation([op](B &b) {
                op(b);
                return 0;
            });
        };
        QTest::newRow("Start2Wire")
            << none(Bridge::Start2Wire) << true << QList<int>{} << slotTraffic({0xFF, 0x0A}) << 0;
        QTest::newRow("Stop2Wire") << none(Bridge::Stop2Wire) << false << QList<int>{}
                                   << slotTraffic({0xE8, 0xFF}) + resetOnly << 0;
        const Operation rstHigh = [](B &b) {
            Bridge::RSTHigh(b, 4);
            return 0;
        };
        const Operation rstLow = [](B &b) {
            Bridge::RSTLow(b, 4);
            return 0;
        };
        QTest::newRow("RSTHigh") << rstHigh << true << QList<int>{}
                                 << slotTraffic({0xFF}) + accessTraffic(4, "2C") +
                                        slotTraffic({0x55})
                                 << 0;
        QTest::newRow("RSTHigh without presence")
            << rstHigh << false << QList<int>{} << slotTraffic({0xFF}) + resetOnly << 0;
        QTest::newRow("RSTLow") << rstLow << true << QList<int>{}
                                << slotTraffic({0xAA}) + accessTraffic(4, "2C") +
                                       slotTraffic({0xFF}) + resetOnly
                                << 0;
        QTest::newRow("RSTLow without presence")
            << rstLow << false << QList<int>{} << slotTraffic({0xAA}) + resetOnly + resetOnly << 0;

        // The acknowledge is bit 0 of the byte read after 0xD5 (fifth read).
        const auto send2 = [](int data) {
            return Operation([data](B &b) { return int(Bridge::SendByte_2Wire(b, data)); });
        };
        const QList<int> acked{0xFF, 0xFF, 0xFF, 0xFF, 0xFE};
        QTest::newRow("SendByte_2Wire 01 acknowledged")
            << send2(0x01) << true << acked << slotTraffic({0x22, 0x22, 0x22, 0x72, 0xD5, 0x57})
            << 1;
        QTest::newRow("SendByte_2Wire 12 not acknowledged")
            << send2(0x12) << true << QList<int>{}
            << slotTraffic({0x22, 0x72, 0x22, 0x27, 0xD5, 0x57}) << 0;
        QTest::newRow("SendByte_2Wire C3")
            << send2(0xC3) << true << acked << slotTraffic({0x77, 0x22, 0x22, 0x77, 0xD5, 0x57})
            << 1;

        // Bits come from bit 0 of every second read, most significant first: 1,0,1,0,0,1,0,1.
        QList<int> bits2;
        for (const int bit : {1, 0, 1, 0, 0, 1, 0, 1})
            bits2 << 0x00 << (0xFE | bit);
        QStringList reads2;
        for (int i = 0; i < 8; ++i)
            reads2 += slotTraffic({0x55, 0xFF});
        QTest::newRow("ReadByte_2Wire with acknowledge")
            << Operation([](B &b) { return int(Bridge::ReadByte_2Wire(b, -1)); }) << true << bits2
            << reads2 + slotTraffic({0x55, 0x00, 0xAA, 0x00}) << 0xA5;
        QTest::newRow("ReadByte_2Wire last byte")
            << Operation([](B &b) { return int(Bridge::ReadByte_2Wire(b, 0)); }) << true << bits2
            << reads2 + slotTraffic({0x55, 0xFF, 0x55}) << 0xA5;

        const auto send3 = [](int data) {
            return Operation([data](B &b) {
                Bridge::SendByte_3Wire(b, data);
                return 0;
            });
        };
        QTest::newRow("SendByte_3Wire 01")
            << send3(0x01) << true << QList<int>{} << slotTraffic({0x27, 0x22, 0x22, 0x22}) << 0;
        QTest::newRow("SendByte_3Wire 12")
            << send3(0x12) << true << QList<int>{} << slotTraffic({0x72, 0x22, 0x27, 0x22}) << 0;

        // Bit 6 of every first read, the first bit read ending in bit 0: 1,1,0,0,0,0,0,1.
        QList<int> bits3;
        for (const int bit : {1, 1, 0, 0, 0, 0, 0, 1})
            bits3 << (bit ? 0x40 : 0xBF) << 0x00;
        QTest::newRow("ReadByte_3Wire")
            << Operation([](B &b) { return int(Bridge::ReadByte_3Wire(b)); }) << true << bits3
            << reads2 << 0x83;
    }
    void sequences()
    {
        QFETCH(Operation, operation);
        QFETCH(bool, presence);
        QFETCH(QList<int>, script);
        QFETCH(QStringList, traffic);
        QFETCH(int, result);
        RecordingBus bus;
        bus.presence = presence;
        for (const int byte : script)
            bus.script.push_back(static_cast<std::uint8_t>(byte));
        QCOMPARE(operation(bus), result);
        QCOMPARE(bus.traffic, traffic);
    }

    void mirror_data()
    {
        QTest::addColumn<int>("data");
        QTest::addColumn<int>("mirrored");
        QTest::newRow("01") << 0x01 << 0x80;
        QTest::newRow("A5") << 0xA5 << 0xA5;
        QTest::newRow("12") << 0x12 << 0x48;
        QTest::newRow("F0") << 0xF0 << 0x0F;
        QTest::newRow("00") << 0x00 << 0x00;
    }
    void mirror()
    {
        QFETCH(int, data);
        QFETCH(int, mirrored);
        QCOMPARE(int(Bridge::Mirror(static_cast<std::uint8_t>(data))), mirrored);
    }
};

QTEST_APPLESS_MAIN(tst_bridge)
#include "tst_bridge.moc"
