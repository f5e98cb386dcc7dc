// A freshly loaded library has no tables: everything but configure is refused until
// configure has run. Kept in its own process, since no later test can unconfigure it.
#include "LoadedLibrary.h"
#include "PackImage.h"
#include "tarnell20header.h"

#include <QtTest>

#include <bit>
#include <cstring>

class TestUnconfigured : public QObject
{
    Q_OBJECT

private slots:
    void refusedUntilConfigured();
};

void TestUnconfigured::refusedUntilConfigured()
{
    LoadedLibrary library;
    QVERIFY(library.load());
    auto record = std::bit_cast<tarnell20header::TarnellRecord>(packimage::packImage());

    for (std::int32_t mode : {tarnell20header::ModeCompute, tarnell20header::ModeSetEmpty,
                              tarnell20header::ModeSetFull, tarnell20header::ModeLearn}) {
        record.Mode = mode;
        record.Scale = 1.0f;
        const tarnell20header::TarnellRecord before = record;
        QCOMPARE(library.call(&record), tarnell20header::ResultRefused);
        QVERIFY(std::memcmp(&record, &before, sizeof record) == 0);
    }

    record.Mode = tarnell20header::ModeConfigure;
    QCOMPARE(library.call(&record), tarnell20header::ResultDone);
    record.Mode = tarnell20header::ModeCompute;
    QCOMPARE(library.call(&record), tarnell20header::ResultDone);
    QCOMPARE(record.RemainingC, 542);
}

QTEST_APPLESS_MAIN(TestUnconfigured)
#include "tst_unconfigured.moc"
