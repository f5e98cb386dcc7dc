#include "ColumnMapping.h"
#include "RecordingReader.h"
#include "TableReader.h"

#include <QTemporaryDir>
#include <QtTest>

// A table of no known layout read through the user's mapping, and the mapping kept as a
// profile.
class tst_ColumnMapping : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void profileSurvivesJson();
    void mappedTableReads();
    void missingColumnIsNamed();
    void previewRows();
};

namespace {

// Semicolons, decimal commas, a date and time, current in amperes counted positive while
// discharging, charge in mAh restarting at each step.
const QByteArray kLabTable = "Messung Labor 7\r\n"
                             "Zeit;Spannung;Strom;Schritt;Ladung;Temp\r\n"
                             "01.03.2026 09:00:00;3,700;0,0;1;0,0;21,5\r\n"
                             "2026-03-01 09:00:10;3,710;-0,36;2;1,0;21,5\r\n"
                             "2026-03-01 09:00:20;3,720;-0,36;2;2,0;21,6\r\n"
                             "2026-03-01 09:00:30;3,650;0,36;3;1,0;21,6\r\n";

ColumnMapping labMapping()
{
    ColumnMapping m;
    m.name = QStringLiteral("Labor 7");
    m.delimiter = ';';
    m.decimal = ',';
    m.headerLine = 2;
    m.timeForm = ColumnMapping::TimeForm::None;
    m.clock = QStringLiteral("Zeit");
    m.voltage = QStringLiteral("Spannung");
    m.current = QStringLiteral("Strom");
    m.currentToMilliamperes = 1000.0;
    m.currentInverted = true;
    m.step = QStringLiteral("Schritt");
    m.charge = QStringLiteral("Ladung");
    m.chargeForm = ColumnMapping::ChargeForm::PerStep;
    m.temperature = QStringLiteral("Temp");
    return m;
}

} // namespace

void tst_ColumnMapping::initTestCase()
{
    qputenv("TZ", "UTC");
}

void tst_ColumnMapping::profileSurvivesJson()
{
    const ColumnMapping m = labMapping();
    QCOMPARE(ColumnMapping::fromJson(m.toJson()), m);
    // Unknown or broken values fall back to the defaults rather than to nonsense.
    QJsonObject broken = m.toJson();
    broken[QStringLiteral("delimiter")] = QStringLiteral(";;");
    broken[QStringLiteral("chargeForm")] = QStringLiteral("sideways");
    const ColumnMapping fallback = ColumnMapping::fromJson(broken);
    QCOMPARE(fallback.delimiter, ',');
    QCOMPARE(fallback.chargeForm, ColumnMapping::ChargeForm::None);
}

void tst_ColumnMapping::mappedTableReads()
{
    // The first date is written day first, which the clock does not read: it is refused
    // with its line, then read once the line is mended.
    const std::string_view bad(kLabTable.constData(), std::size_t(kLabTable.size()));
    const auto refused = TableReader::read(bad, labMapping(), QStringLiteral("lab.csv"));
    QVERIFY(refused.error.contains(QStringLiteral("lab.csv")));
    QVERIFY(refused.error.contains(QStringLiteral("3 行目")));

    QByteArray mended = kLabTable;
    mended.replace("01.03.2026", "03/01/2026");
    const auto result =
        TableReader::read(std::string_view(mended.constData(), std::size_t(mended.size())),
                          labMapping(), QStringLiteral("lab.csv"));
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    const RecordedLog &log = result.log;
    QCOMPARE(log.size(), std::size_t(4));
    QCOMPARE(log.times(), (std::vector<double>{32400, 32410, 32420, 32430}));
    QCOMPARE(log.startDate(), std::optional(RecordedLog::CivilDate{2026, 3, 1}));
    using Q = RecordedLog::Quantity;
    QCOMPARE(log.values(Q::Current), (std::vector<double>{0, 360, 360, -360}));
    QCOMPARE(log.values(Q::Voltage).at(1), 3.71);
    QCOMPARE(log.values(Q::Temperature).back(), 21.6);
    // 0, +1, +1 within step 2, then step 3 discharging 1 mAh.
    QCOMPARE(log.values(Q::Charge), (std::vector<double>{0, 1, 2, 1}));
    QCOMPARE(log.instrumentSteps(), (std::vector<std::int64_t>{1, 2, 2, 3}));
    QCOMPARE(std::string(log.stamp(1)), std::string("9:00:10"));
}

void tst_ColumnMapping::missingColumnIsNamed()
{
    ColumnMapping m = labMapping();
    m.temperature = QStringLiteral("Temperatur");
    const std::string_view bytes(kLabTable.constData(), std::size_t(kLabTable.size()));
    const auto result = TableReader::read(bytes, m, QStringLiteral("lab.csv"));
    QVERIFY(result.log.empty());
    QVERIFY(result.error.contains(QStringLiteral("Temperatur")));
    QVERIFY(result.error.contains(QStringLiteral("2 行目")));
}

void tst_ColumnMapping::previewRows()
{
    const std::string_view bytes(kLabTable.constData(), std::size_t(kLabTable.size()));
    const auto rows = TableReader::rows(bytes, 2, 3, ';');
    QCOMPARE(rows.size(), std::size_t(3));
    QCOMPARE(rows.at(0).at(0), QStringLiteral("Zeit"));
    QCOMPARE(rows.at(2).at(2), QStringLiteral("-0,36"));
    QCOMPARE(TableReader::rows(bytes, 6, 3, ';').size(), std::size_t(1));
}

QTEST_GUILESS_MAIN(tst_ColumnMapping)
#include "tst_columnmapping.moc"
