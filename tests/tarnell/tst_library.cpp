// The built tarnell2_1 loaded by file name. Its state is process-wide, so every test
// configures it first and none depends on another having run.
#include "LoadedLibrary.h"
#include "PackImage.h"
#include "tarnell20header.h"
#include "tarnell2_1.h"

#include <QFileInfo>
#include <QtTest>

#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

// Declared with C linkage. headerIsValidC compares their results with the values seen from C++, so
// the record layout is checked from both languages.
extern "C" int tarnellElementsSeenFromC(void);
extern "C" int tarnellDeviceOffsetSeenFromC(void);

namespace {

namespace program = tarnell20header;

// The program's declaration and the library's header must describe the same function.
template <typename Record> using ExportOf = std::int32_t(TARNELL_CALL *)(Record *);
// The library's own Tarnell must have exactly the pointer type the program calls through, calling
// convention included, or the build stops here.
static_assert(std::is_same_v<decltype(&::Tarnell), ExportOf<::TarnellRecord>>);
static_assert(std::is_same_v<program::TarnellFunction, ExportOf<program::TarnellRecord>>);
// Equal size is required by std::bit_cast in toProgramRecord, and standard layout makes the
// offsetof checks below well defined.
static_assert(sizeof(program::TarnellRecord) == sizeof(::TarnellRecord));
static_assert(std::is_standard_layout_v<program::TarnellRecord>);

// Each member must sit at the same offset with the same size in both declarations, so a record
// filled through the program's type is read field by field by the library unchanged.
#define TARNELL_SAME_MEMBER(member)                                                                \
    static_assert(offsetof(program::TarnellRecord, member) == offsetof(::TarnellRecord, member));  \
    static_assert(sizeof(program::TarnellRecord::member) == sizeof(::TarnellRecord::member))
TARNELL_SAME_MEMBER(Mode);
TARNELL_SAME_MEMBER(EnergyC);
TARNELL_SAME_MEMBER(EnergyB);
TARNELL_SAME_MEMBER(PercentC);
TARNELL_SAME_MEMBER(PercentB);
TARNELL_SAME_MEMBER(RemainingC);
TARNELL_SAME_MEMBER(RemainingB);
TARNELL_SAME_MEMBER(AccumulatedDischarge);
TARNELL_SAME_MEMBER(CurveValue);
TARNELL_SAME_MEMBER(Scale);
TARNELL_SAME_MEMBER(Device);
#undef TARNELL_SAME_MEMBER
// Scale is pinned to float, so the QCOMPARE against 0.875f is a float comparison with no
// conversion.
static_assert(std::is_same_v<decltype(program::TarnellRecord::Scale), float>);
// The program's Device is a container whose element type must be the element type of the library's
// C array, so byte addresses mean the same in both.
static_assert(std::is_same_v<decltype(program::TarnellRecord::Device)::value_type,
                             std::remove_extent_t<decltype(::TarnellRecord::Device)>>);

// The tests pass the program's mode constants into the library and compare its returns with the
// program's result constants, so each pair must hold the same value.
static_assert(program::ModeCompute == TARNELL_MODE_COMPUTE);
static_assert(program::ModeConfigure == TARNELL_MODE_CONFIGURE);
static_assert(program::ModeSetEmpty == TARNELL_MODE_SET_EMPTY);
static_assert(program::ModeSetFull == TARNELL_MODE_SET_FULL);
static_assert(program::ModeLearn == TARNELL_MODE_LEARN);
static_assert(program::ResultDone == TARNELL_DONE);
static_assert(program::ResultNoVoltage == TARNELL_NO_VOLTAGE);
static_assert(program::ResultRefused == TARNELL_REFUSED);

// Copies the object representation bit for bit. It compiles only because the sizes are equal and
// both types are trivially copyable.
program::TarnellRecord toProgramRecord(const ::TarnellRecord &record)
{
    return std::bit_cast<program::TarnellRecord>(record);
}

// Every record built here starts from the same pack image, so records for different modes differ
// only in Mode.
program::TarnellRecord packRecord(std::int32_t mode)
{
    program::TarnellRecord record = toProgramRecord(packimage::packImage());
    record.Mode = mode;
    return record;
}

} // namespace

class TestLibrary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fileIsNamedAsTheProgramDeclaresIt();
    void headerIsValidC();
    void computesThePack();
    void tablesOutliveTheConfiguringRecord();
    void flaggedVoltageChangesNothing();
    void nullRecordIsRefused();

private:
    // Loaded once in initTestCase and shared by every slot, so library state carries from one slot
    // to the next.
    LoadedLibrary m_library;
};

void TestLibrary::initTestCase()
{
    // If loading fails, QVERIFY in initTestCase stops the whole run instead of failing each slot
    // separately.
    QVERIFY(m_library.load());
}

void TestLibrary::fileIsNamedAsTheProgramDeclaresIt()
{
    // completeBaseName drops only the last suffix, so "name.dll" gives "name". The check accepts
    // the bare name or the same name with a "lib" prefix.
    const QString name = QFileInfo(QStringLiteral(TARNELL_LIBRARY_PATH)).completeBaseName();
    QVERIFY(name == QLatin1String(program::LibraryFile) ||
            name == QLatin1String("lib") + QLatin1String(program::LibraryFile));
}

void TestLibrary::headerIsValidC()
{
    // The element count and the Device offset seen by C must match the C++ constant and the
    // expected offset.
    QCOMPARE(tarnellElementsSeenFromC(), TARNELL_RECORD_ELEMENTS);
    QCOMPARE(tarnellDeviceOffsetSeenFromC(), 0x28);
}

void TestLibrary::computesThePack()
{
    // Configure runs before compute because an unconfigured library refuses every other mode, as
    // tst_unconfigured shows.
    program::TarnellRecord record = packRecord(program::ModeConfigure);
    QCOMPARE(m_library.call(&record), program::ResultDone);
    // Configure writes Scale back into the caller's record.
    QCOMPARE(record.Scale, 0.875f);

    // The same record is reused, so compute reads the Device bytes left by the configure call.
    record.Mode = program::ModeCompute;
    QCOMPARE(m_library.call(&record), program::ResultDone);
    QCOMPARE(record.RemainingC, 542);
    QCOMPARE(record.PercentB, 69);
    QCOMPARE(record.EnergyC, 5853);
    QCOMPARE(record.CurveValue, 75);
    // Compute reports results in Device bytes as well as in the named fields.
    QCOMPARE(record.Device.at(0x15), 3);
    QCOMPARE(record.Device.at(0x16), 90);
}

void TestLibrary::tablesOutliveTheConfiguringRecord()
{
    program::TarnellRecord setup = packRecord(program::ModeConfigure);
    QCOMPARE(m_library.call(&setup), program::ResultDone);

    // A second record with the measurement registers only: the tables come from the
    // library, not from this record's EEPROM image.
    const program::TarnellRecord pack = packRecord(program::ModeCompute);
    // Only the six addresses below are copied in; everything else keeps its default-constructed
    // value, so the results depend on tables held by the library.
    program::TarnellRecord measurement;
    measurement.Mode = program::ModeCompute;
    // at() bounds-checks each address and throws std::out_of_range rather than writing past
    // Device.
    for (int address : {0x0C, 0x0D, 0x10, 0x11, 0x18, 0x19}) {
        measurement.Device.at(static_cast<std::size_t>(address)) =
            pack.Device.at(static_cast<std::size_t>(address));
    }
    QCOMPARE(m_library.call(&measurement), program::ResultDone);
    QCOMPARE(measurement.RemainingB, 585);
    QCOMPARE(measurement.Device.at(0x12), 58);
}

void TestLibrary::flaggedVoltageChangesNothing()
{
    program::TarnellRecord setup = packRecord(program::ModeConfigure);
    QCOMPARE(m_library.call(&setup), program::ResultDone);

    program::TarnellRecord record = packRecord(program::ModeCompute);
    // Overwrites one measurement byte of an otherwise valid record; the test name calls this a
    // flagged voltage.
    record.Device.at(0x0C) = 0x80;
    // A copy taken before the call, so the memcmp below can show that the call wrote nothing.
    const program::TarnellRecord before = record;
    QCOMPARE(m_library.call(&record), program::ResultNoVoltage);
    QVERIFY(std::memcmp(&record, &before, sizeof record) == 0);
}

void TestLibrary::nullRecordIsRefused()
{
    // A null record must come back as refused rather than being dereferenced.
    QCOMPARE(m_library.call(nullptr), program::ResultRefused);
}

QTEST_APPLESS_MAIN(TestLibrary)
#include "tst_library.moc"
