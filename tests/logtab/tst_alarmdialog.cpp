/*
 * Tests the alarm dialog, the notice bar and PhaseText's panel formats through their widgets. The
 * dialog round-trip fills a list, edits the table through its cell widgets and buttons, then
 * compares what list() returns. The notice bar test overfills the bar, then closes it. The time
 * rows compare PhaseText::duration, which counts hours past a day, with timeOfDay, which wraps.
 */
#include "AlarmDialog.h"
#include "AlarmNoticeBar.h"
#include "PhaseText.h"
#include "RunningPhasePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

// The alarm dialog gives back the list it was given and what the user changed; the notice
// keeps the newest line on top; the running phase's panel writes times and figures.
class tst_alarmdialog : public QObject
{
    Q_OBJECT

private slots:
    void listComesBackAsEdited()
    {
        AlarmList list;
        list.enabled = false;
        AlarmCondition hot = *AlarmCondition::parse(QStringLiteral("temperature>45.5"));
        hot.holdSeconds = 12.5;
        // Actions are bit flags combined with |.
        list.alarms.push_back({hot, SoundAction | DesktopAction});
        list.alarms.push_back(
            {*AlarmCondition::parse(QStringLiteral("phase-ended")), NoticeAction});
        AlarmDialog dialog;
        dialog.setList(list);
        QCOMPARE(dialog.list(), list);
        // The event's threshold and hold are not the user's to set.
        QTableWidget &table = dialog.table();
        // Row 1 holds the phase-ended event, whose threshold cell is disabled; row 0's is not.
        QVERIFY(!table.cellWidget(1, AlarmDialog::ThresholdColumn)->isEnabled());
        QVERIFY(table.cellWidget(0, AlarmDialog::ThresholdColumn)->isEnabled());

        dialog.findChild<QCheckBox *>(QStringLiteral("chkAlarmsEnabled"))->setChecked(true);
        // Add appends a row at the end, here at index 2.
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdAddAlarm")),
                          Qt::LeftButton);
        QCOMPARE(table.rowCount(), 3);
        auto *quantity = static_cast<QComboBox *>(table.cellWidget(2, AlarmDialog::QuantityColumn));
        // The combo items carry the quantity as int data, so the item is found by value rather
        // than by position.
        quantity->setCurrentIndex(quantity->findData(int(AlarmQuantity::PhaseCharge)));
        static_cast<QComboBox *>(table.cellWidget(2, AlarmDialog::ComparisonColumn))
            ->setCurrentIndex(1);
        static_cast<QDoubleSpinBox *>(table.cellWidget(2, AlarmDialog::ThresholdColumn))
            ->setValue(1800);
        table.item(2, AlarmDialog::StopColumn)->setCheckState(Qt::Checked);
        // Selecting row 0 makes Remove delete the first alarm, so the phase-ended alarm moves to
        // index 0.
        table.setCurrentCell(0, AlarmDialog::NoticeColumn);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdRemoveAlarm")),
                          Qt::LeftButton);

        const AlarmList edited = dialog.list();
        QVERIFY(edited.enabled);
        QCOMPARE(edited.alarms.size(), std::size_t(2));
        QCOMPARE(edited.alarms[0], list.alarms[1]);
        QCOMPARE(edited.alarms[1].condition.text(), QStringLiteral("phase-charge>1800"));
        QCOMPARE(edited.alarms[1].condition.holdSeconds, AlarmCondition::DefaultHoldSeconds);
        // The new row starts with the notice and desktop actions; only the stop action was checked
        // here.
        QCOMPARE(edited.alarms[1].actions,
                 unsigned(NoticeAction | DesktopAction | StopRecordingAction));
    }

    void noticeShowsNewestFirst()
    {
        AlarmNoticeBar notice;
        QVERIFY(notice.isHidden());
        // Five more than MaxLines: only MaxLines are kept, newest first, so the top one is
        // MaxLines + 4.
        for (int i = 0; i < AlarmNoticeBar::MaxLines + 5; ++i)
            notice.addNotice(QString::number(i));
        QVERIFY(!notice.isHidden());
        QCOMPARE(notice.notices().size(), AlarmNoticeBar::MaxLines);
        QCOMPARE(notice.notices().first(), QString::number(AlarmNoticeBar::MaxLines + 4));
        QTest::mouseClick(notice.findChild<QPushButton *>(QStringLiteral("cmdAlarmNoticeClose")),
                          Qt::LeftButton);
        // Closing both hides the bar and clears its lines.
        QVERIFY(notice.isHidden());
        QVERIFY(notice.notices().isEmpty());
    }

    void panelTimes_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("timeOfDay");
        // 59.6 rounds up to 0:01:00. 90061 s gives 25:01:01 as a duration but wraps to 1:01:01 as
        // a time of day, and NaN shows as zero.
        QTest::newRow("zero") << 0.0 << "0:00:00"
                              << "0:00:00";
        QTest::newRow("rounded") << 59.6 << "0:01:00"
                                 << "0:01:00";
        QTest::newRow("past a day") << 90061.0 << "25:01:01"
                                    << "1:01:01";
        QTest::newRow("not a number") << std::nan("") << "0:00:00"
                                      << "0:00:00";
    }
    void panelTimes()
    {
        QFETCH(double, seconds);
        QFETCH(QString, duration);
        QFETCH(QString, timeOfDay);
        QCOMPARE(PhaseText::duration(seconds), duration);
        QCOMPARE(PhaseText::timeOfDay(seconds), timeOfDay);
    }
};

QTEST_MAIN(tst_alarmdialog)
#include "tst_alarmdialog.moc"
