/*
 * Checks DeviceState's buffers and ROM index. Every entry and scalar starts at zero. Call-operator
 * indexing throws DeviceIndexError outside its range, while .at throws std::out_of_range. The
 * error text names the member, the index and the valid range.
 */
#include "DeviceState.h"

#include <QTest>

#include <limits>

class tst_DeviceState : public QObject
{
    Q_OBJECT

private slots:
    void startsAtZero();
    void checkedIndexing_data();
    void checkedIndexing();
    void messageNamesTheEntry();
};

void tst_DeviceState::startsAtZero()
{
    const DeviceState state;
    for (const auto value : state.WriteBuffer)
        QCOMPARE(value, 0);
    for (const auto value : state.ReadBuffer)
        QCOMPARE(int(value), 0);
    for (const auto value : state.DeviceROMIndex)
        QCOMPARE(int(value), 0);
    QCOMPARE(state.SenseResistance, 0.0f);
    QCOMPARE(int(state.SelectedDevice), 0);
    QCOMPARE(state.MeasuredVoltage, 0.0);
}

void tst_DeviceState::checkedIndexing_data()
{
    QTest::addColumn<qint64>("index");
    QTest::addColumn<bool>("inBuffers");
    QTest::addColumn<bool>("inROMIndex");

    // Both buffers accept indices 0 through 256, which is 257 entries, and the ROM index accepts 0
    // through 8. Negative indices, down to the int64 minimum, fail the same way as indices past
    // the end.
    QTest::newRow("0") << qint64(0) << true << true;
    QTest::newRow("8") << qint64(8) << true << true;
    QTest::newRow("9") << qint64(9) << true << false;
    QTest::newRow("256") << qint64(256) << true << false;
    QTest::newRow("257") << qint64(257) << false << false;
    QTest::newRow("-1") << qint64(-1) << false << false;
    QTest::newRow("far beyond") << std::numeric_limits<qint64>::min() << false << false;
}

void tst_DeviceState::checkedIndexing()
{
    QFETCH(qint64, index);
    QFETCH(bool, inBuffers);
    QFETCH(bool, inROMIndex);
    DeviceState state;
    if (inBuffers) {
        // A write through the call operator must be visible through .at. ReadBuffer at the same
        // index must stay zero, which shows the two buffers keep separate storage.
        state.WriteBuffer(index) = 0x1234;
        QCOMPARE(state.WriteBuffer.at(index), 0x1234);
        QCOMPARE(int(state.ReadBuffer(index)), 0);
    } else {
        QVERIFY_THROWS_EXCEPTION(DeviceIndexError, state.WriteBuffer(index));
        // Raising std::out_of_range here, not DeviceIndexError, shows that .at fails differently
        // from the call operator.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, state.ReadBuffer.at(index));
    }
    if (inROMIndex)
        QCOMPARE(int(state.DeviceROMIndex(index)), 0);
    else
        QVERIFY_THROWS_EXCEPTION(DeviceIndexError, state.DeviceROMIndex(index));
}

void tst_DeviceState::messageNamesTheEntry()
{
    DeviceState state;
    try {
        state.ReadBuffer(257);
        // Reached only if the out-of-range read did not throw.
        QFAIL("no exception");
    } catch (const DeviceIndexError &error) {
        const QString message = QString::fromUtf8(error.what());
        QVERIFY2(message.contains("ReadBuffer(257)") && message.contains("0〜256"),
                 qPrintable(message));
    }
}

QTEST_APPLESS_MAIN(tst_DeviceState)
#include "tst_devicestate.moc"
