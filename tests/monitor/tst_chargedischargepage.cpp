/*
 * Checks what ChargeDischargePage shows and emits as its public update methods and buttons are
 * used. Needle ends are compared either with NeedleGeometry::meterNeedleEnd for a fraction of the
 * sweep or with fixed numbers. Every meter needle pivots at (1006, 1245) with length 640, so
 * fraction 0 ends at (366, 1245), 0.5 at (1006, 605) and 1 at (1646, 1245). The last two tests
 * show the page and watch its paint events through an event filter, so they need a platform that
 * can expose a window.
 */
#include "ChargeDischargePage.h"
#include "Needle.h"
#include "NeedleGeometry.h"
#include "NeedleMeter.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

// Registers MeterScaleKind with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(MeterScaleKind)

namespace {

// Same lookup as in the battery page test: group box titles, otherwise the text property.
QString textOf(const QWidget *widget)
{
    if (const auto *box = qobject_cast<const QGroupBox *>(widget)) {
        return box->title();
    }
    return widget->property("text").toString();
}

// Collects the regions a widget is asked to paint.
class PaintRecorder : public QObject
{
public:
    QRegion painted;
    int paints = 0;

protected:
    // Returning false lets every event reach the meter unchanged; the recorder only adds up the
    // painted regions and counts them.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent *>(event)->region();
            ++paints;
        }
        return false;
    }
};

// QRegion::contains(QRect) only says "overlaps"; this says "covers".
bool covers(const QRegion &region, const QRegion &part)
{
    // Whatever of part lies outside region survives the subtraction, so an empty result means
    // region covers all of part.
    return part.subtracted(region).isEmpty();
}

} // namespace

class TestChargeDischargePage : public QObject
{
    Q_OBJECT

private slots:
    void controlsCarryTheirDesignedTexts_data();
    void controlsCarryTheirDesignedTexts();
    void needlesAreNamedAndRestAtTheLeft();
    void rangeButtons_data();
    void rangeButtons();
    void currentScaleFollowsTheSign_data();
    void currentScaleFollowsTheSign();
    void needlesFollowTheirFractions();
    void toggleCaptionsNameTheNextAction_data();
    void toggleCaptionsNameTheNextAction();
    void buttonsAreReported_data();
    void buttonsAreReported();
    void waitingNoticeKeepsTheLayoutStill();
    void needleMoveRepaintsOnlyItsStrip();
};

void TestChargeDischargePage::controlsCarryTheirDesignedTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const QList<QPair<QString, QString>> controls = {
        {"fraVoltMeter", "電圧"},
        {"Frame17", "電流"},
        {"Frame18", "積算充電容量"},
        {"fraTempMeter", "周囲温度"},
        {"lblVoltLow", "0"},
        {"txtMiddle", "1.0"},
        {"txtHigh", "2"},
        {"lblVoltUnit", "ボルト"},
        {"txtRoundVoltage", "0.00 ボルト"},
        {"lblCurrentLow", "0"},
        {"lblHalfCurrent", "1"},
        {"lblFullCurrent", "2"},
        {"lblCurrentUnit", "アンペア"},
        {"txtRoundCurrent", "0.000 ミリアンペア"},
        {"lblAccEmpty", "E"},
        {"lblAccHalf", "1/2"},
        {"lblAccFull", "F"},
        {"lblAccUnit", "残容量"},
        {"txtICA", "0.00 ミリアンペア時"},
        {"lblTempLow", "-125"},
        {"lblTempMiddle", "0"},
        {"lblTempHigh", "125"},
        {"lblTempUnit", "℃"},
        {"txtRoundTemp", "0.0  ℃"},
        {"lblVoltRange", "電圧メーター切り換え"},
        {"CommandLi", "3.0V/3.6V充電式電池"},
        {"CommandNiMH", "1.2V充電式電池"},
        {"lblActiveRange", "現在のメーター"},
        {"txtSelection", "1.2V充電式電池"},
        {"cmdTogglePIO", "PIOの切り換え"},
        {"cmdTogglePOR", "PORビットの切り換え"},
        {"cmdCalibrateOffset", "オフセット校正"},
        {"lblWaiting", "校正中です．．．少しお待ちください．．．"},
        {"cmdSetICA", "積算容量値の設定"},
        {"Label14", "電源オン時や異なった電池を接続したときには"},
        {"Label15", "必ず積算容量値の設定をしてください。"},
    };
    for (const auto &[name, text] : controls) {
        QTest::newRow(qPrintable(name)) << name << text;
    }
}

void TestChargeDischargePage::controlsCarryTheirDesignedTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    ChargeDischargePage page;
    const auto *widget = page.findChild<QWidget *>(name);
    QVERIFY2(widget != nullptr, qPrintable(name));
    QCOMPARE(textOf(widget), text);
}

void TestChargeDischargePage::needlesAreNamedAndRestAtTheLeft()
{
    ChargeDischargePage page;
    for (const char *name : {"VoltNeedle", "CurrentNeedle", "AccNeedle", "TempNeedle"}) {
        const auto *needle = page.findChild<Needle *>(name);
        QVERIFY2(needle != nullptr, name);
        // All four meters share this geometry: pivot at (1006, 1245), resting end 640 to its left.
        QCOMPARE(needle->property("X1").toFloat(), 366.0f);
        QCOMPARE(needle->property("Y1").toFloat(), 1245.0f);
        QCOMPARE(needle->property("X2").toFloat(), 1006.0f);
        QCOMPARE(needle->property("Y2").toFloat(), 1245.0f);
    }
    // The calibration notice starts hidden.
    QVERIFY(page.findChild<QWidget *>("framWaiting")->isHidden());
}

void TestChargeDischargePage::rangeButtons_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<MeterScaleKind>("scale");
    QTest::addColumn<float>("fractionAtOneVolt");
    // The fraction at 1 V is the reading over the scale's top: 1/5 = 0.2 on the 5 V scale, 1/2 =
    // 0.5 on the 2 V one. Pressing the same button twice changes nothing.
    QTest::newRow("3.0V/3.6V") << QStringList{"CommandLi"} << "2.5"
                               << "5"
                               << "3.0V/3.6V充電式電池" << MeterScaleKind::Volt5 << 0.2f;
    QTest::newRow("back to 1.2V") << QStringList{"CommandLi", "CommandNiMH"} << "1.0"
                                  << "2"
                                  << "1.2V充電式電池" << MeterScaleKind::Volt2 << 0.5f;
    QTest::newRow("1.2V twice") << QStringList{"CommandNiMH", "CommandNiMH"} << "1.0"
                                << "2"
                                << "1.2V充電式電池" << MeterScaleKind::Volt2 << 0.5f;
}

void TestChargeDischargePage::rangeButtons()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, middle);
    QFETCH(QString, high);
    QFETCH(QString, selection);
    QFETCH(MeterScaleKind, scale);
    QFETCH(float, fractionAtOneVolt);

    ChargeDischargePage page;
    auto *needle = page.findChild<Needle *>("VoltNeedle");
    // Moving the needle to 0.6 V first puts it away from rest, so any move caused by the click
    // would show.
    page.UpdateVoltNeedle(0.6);
    const NeedleEnd before{needle->X1(), needle->Y1()};
    for (const QString &button : clicks) {
        QTest::mouseClick(page.findChild<QAbstractButton *>(button), Qt::LeftButton);
    }
    QCOMPARE(page.findChild<QLabel *>("txtMiddle")->text(), middle);
    QCOMPARE(page.findChild<QLabel *>("txtHigh")->text(), high);
    QCOMPARE(page.findChild<QLabel *>("txtSelection")->text(), selection);
    QCOMPARE(page.findChild<NeedleMeter *>("voltMeter")->scaleKind(), scale);
    // The needle follows at the next refresh, not at the click.
    QCOMPARE(needle->X1(), before.X1);
    QCOMPARE(needle->Y1(), before.Y1);

    page.UpdateVoltNeedle(1.0);
    const NeedleEnd expected = NeedleGeometry::meterNeedleEnd(fractionAtOneVolt);
    QCOMPARE(needle->X1(), expected.X1);
    QCOMPARE(needle->Y1(), expected.Y1);
}

void TestChargeDischargePage::currentScaleFollowsTheSign_data()
{
    QTest::addColumn<QList<double>>("currents");
    QTest::addColumn<QString>("half");
    QTest::addColumn<QString>("full");
    QTest::addColumn<MeterScaleKind>("scale");
    QTest::addColumn<float>("fraction");
    // The fraction is the size of the current over 2 A, whatever its sign: 1 A gives 0.5, 0.5 A
    // gives 0.25, and 2.5 A gives 1.25, which is handed to meterNeedleEnd as is. Only the last
    // reading picks the scale, and zero goes to the charging side.
    QTest::newRow("discharging 1 A") << QList<double>{-1.0} << "-1"
                                     << "-2" << MeterScaleKind::CurrentNegative << 0.5f;
    QTest::newRow("charging 0.5 A") << QList<double>{0.5} << "1"
                                    << "2" << MeterScaleKind::CurrentPositive << 0.25f;
    QTest::newRow("zero counts as charging") << QList<double>{-0.4, 0.0} << "1"
                                             << "2" << MeterScaleKind::CurrentPositive << 0.0f;
    QTest::newRow("charging then discharging 2.5 A")
        << QList<double>{1.0, -2.5} << "-1"
        << "-2" << MeterScaleKind::CurrentNegative << 1.25f;
}

void TestChargeDischargePage::currentScaleFollowsTheSign()
{
    QFETCH(QList<double>, currents);
    QFETCH(QString, half);
    QFETCH(QString, full);
    QFETCH(MeterScaleKind, scale);
    QFETCH(float, fraction);
    ChargeDischargePage page;
    for (double amps : currents) {
        page.UpdateCurrentNeedle(amps);
    }
    QCOMPARE(page.findChild<QLabel *>("lblHalfCurrent")->text(), half);
    QCOMPARE(page.findChild<QLabel *>("lblFullCurrent")->text(), full);
    QCOMPARE(page.findChild<NeedleMeter *>("currentMeter")->scaleKind(), scale);
    const auto *needle = page.findChild<Needle *>("CurrentNeedle");
    const NeedleEnd expected = NeedleGeometry::meterNeedleEnd(fraction);
    QCOMPARE(needle->X1(), expected.X1);
    QCOMPARE(needle->Y1(), expected.Y1);
}

void TestChargeDischargePage::needlesFollowTheirFractions()
{
    ChargeDischargePage page;
    // (1000, 0) and 0 °C each put their needle straight up. 2.5 V is past the top of the 2 V scale
    // and ends at the right end, 1646.
    page.UpdateAccNeedle(1000.0f, 0.0f);
    page.UpdateTempNeedle(0.0);
    page.UpdateVoltNeedle(2.5);
    for (const char *name : {"AccNeedle", "TempNeedle"}) {
        const auto *needle = page.findChild<Needle *>(name);
        // X is compared loosely and Y exactly: 605 is the full 640 above the pivot.
        QVERIFY2(std::fabs(needle->X1() - 1006.0f) < 0.01f, name);
        QCOMPARE(needle->Y1(), 605.0f);
    }
    QCOMPARE(page.findChild<Needle *>("VoltNeedle")->X1(), 1646.0f);
    // (1000, 500) and −125 °C then reach the two ends of the sweep.
    page.UpdateAccNeedle(1000.0f, 500.0f);
    QCOMPARE(page.findChild<Needle *>("AccNeedle")->X1(), 1646.0f);
    page.UpdateTempNeedle(-125.0);
    QCOMPARE(page.findChild<Needle *>("TempNeedle")->X1(), 366.0f);
}

void TestChargeDischargePage::toggleCaptionsNameTheNextAction_data()
{
    QTest::addColumn<int>("reg");
    QTest::addColumn<QString>("pio");
    QTest::addColumn<QString>("por");
    // Bit 0x40 alone decides the PIO caption and bit 0x80 the POR caption. A set bit offers the
    // clear action and a clear bit the set action; the other bits, as in 0x3F and the low bits of
    // 0xC5, are ignored.
    QTest::newRow("both clear") << 0x00 << "PIOビットの設定"
                                << "PORビットの設定";
    QTest::newRow("PIO set") << 0x40 << "PIOビットのクリア"
                             << "PORビットの設定";
    QTest::newRow("POR set") << 0x80 << "PIOビットの設定"
                             << "PORビットのクリア";
    QTest::newRow("both set, other bits too") << 0xC5 << "PIOビットのクリア"
                                              << "PORビットのクリア";
    QTest::newRow("other bits only") << 0x3F << "PIOビットの設定"
                                     << "PORビットの設定";
}

void TestChargeDischargePage::toggleCaptionsNameTheNextAction()
{
    QFETCH(int, reg);
    QFETCH(QString, pio);
    QFETCH(QString, por);
    ChargeDischargePage page;
    page.showSpecialFeature(static_cast<quint8>(reg));
    QCOMPARE(page.findChild<QAbstractButton *>("cmdTogglePIO")->text(), pio);
    QCOMPARE(page.findChild<QAbstractButton *>("cmdTogglePOR")->text(), por);
}

void TestChargeDischargePage::buttonsAreReported_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("PIO") << "cmdTogglePIO" << QByteArray(SIGNAL(cmdTogglePIOClicked()));
    QTest::newRow("POR") << "cmdTogglePOR" << QByteArray(SIGNAL(cmdTogglePORClicked()));
    QTest::newRow("offset") << "cmdCalibrateOffset"
                            << QByteArray(SIGNAL(cmdCalibrateOffsetClicked()));
    QTest::newRow("charge") << "cmdSetICA" << QByteArray(SIGNAL(cmdSetICAClicked()));
}

void TestChargeDischargePage::buttonsAreReported()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, signal);
    ChargeDischargePage page;
    // The list spies on all four signals, the expected one included, so a total of 1 alongside
    // spy.count() of 1 means only the expected signal fired, and only once.
    QSignalSpy spy(&page, signal.constData());
    QList<QSignalSpy *> others;
    for (const char *s : {SIGNAL(cmdTogglePIOClicked()), SIGNAL(cmdTogglePORClicked()),
                          SIGNAL(cmdCalibrateOffsetClicked()), SIGNAL(cmdSetICAClicked())}) {
        others.append(new QSignalSpy(&page, s));
    }
    QTest::mouseClick(page.findChild<QAbstractButton *>(button), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    int total = 0;
    for (QSignalSpy *other : others) {
        total += static_cast<int>(other->count());
    }
    // Freed before the comparison, because a failing QCOMPARE returns from the test and would skip
    // the delete.
    qDeleteAll(others);
    QCOMPARE(total, 1);
}

void TestChargeDischargePage::waitingNoticeKeepsTheLayoutStill()
{
    ChargeDischargePage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *meter = page.findChild<QWidget *>("currentMeter");
    auto *button = page.findChild<QWidget *>("cmdCalibrateOffset");
    // Taken only after the window is exposed, so these are the laid-out geometries.
    const QRect meterBefore = meter->geometry();
    const QRect buttonBefore = button->geometry();
    page.setCalibrationWaiting(true);
    QVERIFY(page.findChild<QWidget *>("framWaiting")->isVisible());
    // Lets any layout request caused by showing the notice run before the geometries are compared
    // again.
    QCoreApplication::processEvents();
    QCOMPARE(meter->geometry(), meterBefore);
    QCOMPARE(button->geometry(), buttonBefore);
    page.setCalibrationWaiting(false);
    QVERIFY(page.findChild<QWidget *>("framWaiting")->isHidden());
}

void TestChargeDischargePage::needleMoveRepaintsOnlyItsStrip()
{
    ChargeDischargePage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCoreApplication::processEvents();
    auto *meter = page.findChild<NeedleMeter *>("voltMeter");
    // facePaintCount counts how many times the face was painted; at least one paint has happened
    // once the window is exposed.
    const int facesBefore = meter->facePaintCount();
    QVERIFY(facesBefore >= 1);

    PaintRecorder recorder;
    meter->installEventFilter(&recorder);
    // The strip before the move and the one after it together are the least area the repaint must
    // cover.
    const QRegion atRest = meter->needleRect();
    page.UpdateVoltNeedle(1.0); // rest at the left -> straight up
    const QRegion pointingUp = meter->needleRect();
    QCoreApplication::processEvents();
    QVERIFY(recorder.paints >= 1);
    QVERIFY(covers(recorder.painted, atRest));
    QVERIFY(covers(recorder.painted, pointingUp));
    // Far less than the whole face.
    QVERIFY(!covers(recorder.painted, QRegion(meter->rect())));
    // The top-right 40 by 40 corner sees no paint at all, and the face count stays the same, so a
    // needle move never repaints the face.
    QVERIFY(!recorder.painted.intersects(QRect(meter->width() - 40, 0, 40, 40)));
    QCOMPARE(meter->facePaintCount(), facesBefore);

    // An unchanged value asks for no repaint at all.
    recorder.paints = 0;
    page.UpdateVoltNeedle(1.0);
    QCoreApplication::processEvents();
    QCOMPARE(recorder.paints, 0);

    // A range change paints the new face once; going back reuses the cached one.
    page.CommandLi_Click();
    QCoreApplication::processEvents();
    // Switching to the 5 V scale paints its face once. Switching back to the 2 V scale adds no
    // face paint, so the earlier face was kept.
    QCOMPARE(meter->facePaintCount(), facesBefore + 1);
    page.CommandNiMH_Click();
    QCoreApplication::processEvents();
    QCOMPARE(meter->facePaintCount(), facesBefore + 1);
}

QTEST_MAIN(TestChargeDischargePage)
#include "tst_chargedischargepage.moc"
