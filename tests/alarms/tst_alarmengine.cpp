/*
 * Drives AlarmEngine with hand-built samples and checks which sample indices fire, then checks how
 * AlarmCondition parses text and writes it back. The single-condition cases run through the
 * singleCondition data table, with firings turning a list of values into the indices that fired.
 * The several-alarms test checks the order of fired results, their values and the arming state.
 * text_data pairs each input string with its expected fields and its written form.
 */
#include "AlarmEngine.h"

#include <QtTest>

#include <cmath>

// Needed so that AlarmCondition can be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(AlarmCondition)

// The alarm conditions over a stream of samples one second apart: crossings, hold times,
// hysteresis, re-arming, noise around a threshold, missing values, "phase ended" and several
// alarms at once; and the text form the settings and the command line use.
class tst_alarmengine : public QObject
{
    Q_OBJECT

private:
    // Feeds one value per second to a single condition; the indices of the samples it fired at.
    static QList<int> firings(const AlarmCondition &condition, const QList<double> &values)
    {
        AlarmEngine engine({condition});
        QList<int> fired;
        for (int i = 0; i < values.size(); ++i) {
            AlarmSample sample;
            // Index i is at 1000 + i seconds, so a hold time in seconds equals a distance in
            // indices.
            sample.seconds = 1000.0 + i;
            sample.voltage = values.at(i);
            // Any non-empty result counts as one firing at this index.
            if (!engine.evaluate(sample).empty())
                fired.append(i);
        }
        return fired;
    }

    static AlarmCondition voltage(AlarmComparison comparison, double threshold, double hold)
    {
        AlarmCondition condition;
        condition.quantity = AlarmQuantity::Voltage;
        condition.comparison = comparison;
        condition.threshold = threshold;
        condition.holdSeconds = hold;
        return condition;
    }

private slots:
    void singleCondition_data()
    {
        QTest::addColumn<AlarmCondition>("condition");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<int>>("firesAt");
        const double nan = AlarmSample::None;
        const auto below = [](double hold) { return voltage(AlarmComparison::Below, 1.0, hold); };
        // Below compares against 1.0 V and above against 1.4 V; only the hold changes from row to
        // row.
        const auto above = [](double hold) { return voltage(AlarmComparison::Above, 1.4, hold); };

        QTest::newRow("never crosses")
            << below(5) << QList<double>{1.2, 1.1, 1.05, 1.0, 1.01} << QList<int>{};
        QTest::newRow("no hold fires at the crossing")
            << below(0) << QList<double>{1.2, 1.1, 0.99, 0.98} << QList<int>{2};
        // The first value below the threshold is at index 1, so a 5 s hold fires at index 6.
        QTest::newRow("fires after the hold time")
            << below(5) << QList<double>{1.1, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9} << QList<int>{6};
        // The value is below only for indices 1 to 4 and later for three samples, so neither run
        // lasts 5 s.
        QTest::newRow("a dip shorter than the hold does not fire")
            << below(5) << QList<double>{1.1, 0.9, 0.9, 0.9, 0.9, 1.1, 0.9, 0.9, 0.9}
            << QList<int>{};
        // Twenty samples below give one firing, because the alarm stays disarmed after it fires.
        QTest::newRow("fires once while it stays below")
            << below(2) << QList<double>(20, 0.5) << QList<int>{2};
        QTest::newRow("above fires too")
            << above(1) << QList<double>{1.3, 1.45, 1.5, 1.5} << QList<int>{2};
        // 1.0 ± 3 mV: inside the 5 mV hysteresis, so the alarm never re-arms.
        QTest::newRow("noise around the threshold fires once")
            << below(0) << QList<double>{1.003, 0.997, 1.003, 0.997, 1.003, 0.997, 1.003, 0.997}
            << QList<int>{1};
        // Fires at 2; the value is above 1.005 from index 3 and the alarm re-arms at 5 after the 2
        // s hold, then it is below again from 6 and fires at 8.
        QTest::newRow("re-arms after being back over the hysteresis for the hold time")
            << below(2) << QList<double>{0.9, 0.9, 0.9, 1.1, 1.1, 1.1, 0.9, 0.9, 0.9}
            << QList<int>{2, 8};
        // The value is above only at indices 3 and 4, which is one second and short of the 2 s
        // hold.
        QTest::newRow("back too briefly does not re-arm")
            << below(2) << QList<double>{0.9, 0.9, 0.9, 1.1, 1.1, 0.9, 0.9, 0.9, 0.9}
            << QList<int>{2};
        // 1.004 is within 5 mV of the 1.0 threshold, so after the firing at index 1 the later dip
        // cannot fire.
        QTest::newRow("back but inside the hysteresis does not re-arm")
            << below(1) << QList<double>{0.9, 0.9, 1.004, 1.004, 1.004, 0.9, 0.9} << QList<int>{1};
        // The gap at index 2 restarts the hold, which begins again at 3 and fires at 5.
        QTest::newRow("a missing value restarts the hold")
            << below(2) << QList<double>{0.9, 0.9, nan, 0.9, 0.9, 0.9} << QList<int>{5};
    }

    void singleCondition()
    {
        QFETCH(AlarmCondition, condition);
        QFETCH(QList<double>, values);
        QFETCH(QList<int>, firesAt);
        QCOMPARE(firings(condition, values), firesAt);
    }

    void phaseEndedFiresAtEveryEnd()
    {
        // parse returns an optional, and this text is known to be valid.
        AlarmEngine engine({*AlarmCondition::parse(QStringLiteral("phase-ended"))});
        QList<int> fired;
        for (int i = 0; i < 10; ++i) {
            AlarmSample sample;
            sample.seconds = i;
            // Fires at both 3 and 4, because phase-ended has no hold and needs no re-arming.
            sample.phaseEnded = i == 3 || i == 4 || i == 8;
            if (!engine.evaluate(sample).empty())
                fired.append(i);
        }
        QCOMPARE(fired, (QList<int>{3, 4, 8}));
    }

    void severalAlarmsAtOnce()
    {
        AlarmCondition hot = *AlarmCondition::parse(QStringLiteral("temperature>45"));
        // Overrides the parsed default hold so that the first sample fires.
        hot.holdSeconds = 0;
        // Indices: 0 is below 1.0 V, 1 is over 45 C, 2 is phase ended and 3 is below 1.1 V; at
        // 1.05 V every condition except 0 fires.
        AlarmEngine engine({voltage(AlarmComparison::Below, 1.0, 0), hot,
                            *AlarmCondition::parse(QStringLiteral("phase-ended")),
                            voltage(AlarmComparison::Below, 1.1, 0)});
        AlarmSample sample;
        sample.seconds = 1;
        sample.voltage = 1.05;
        sample.temperature = 46;
        sample.phaseEnded = true;
        const auto &fired = engine.evaluate(sample);
        QCOMPARE(fired.size(), std::size_t(3));
        // Results come in condition order, and each one carries its index and the sampled value.
        QCOMPARE(fired[0].index, std::size_t(1));
        QCOMPARE(fired[0].value, 46.0);
        QCOMPARE(fired[1].index, std::size_t(2));
        QCOMPARE(fired[2].index, std::size_t(3));
        QCOMPARE(fired[2].value, 1.05);
        // Condition 0 never fired and stays armed; condition 3 fired and is now disarmed.
        QVERIFY(engine.armed(0));
        QVERIFY(!engine.armed(3));

        sample.seconds = 2;
        sample.voltage = 0.95;
        sample.phaseEnded = false;
        // Only condition 0 fires: conditions 1 and 3 are still disarmed, and no phase has ended.
        QCOMPARE(engine.evaluate(sample).size(), std::size_t(1));
        engine.reset();
        // reset re-arms the conditions without a new sample.
        QVERIFY(engine.armed(3));
    }

    void text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<bool>("below");
        QTest::addColumn<double>("threshold");
        QTest::addColumn<QString>("written");

        // Builds one row per text, with quantity stored as an int; invalid rows leave the other
        // columns unread.
        const auto row = [](const char *name, const char *text, bool valid, AlarmQuantity quantity,
                            bool below, double threshold, const char *written) {
            QTest::newRow(name) << QString::fromUtf8(text) << valid << int(quantity) << below
                                << threshold << QString::fromUtf8(written);
        };
        // The written form turns 1.0 into 1.
        row("voltage", "voltage<1.0", true, AlarmQuantity::Voltage, true, 1.0, "voltage<1");
        row("spaces and case", " Temperature > 45 ", true, AlarmQuantity::Temperature, false, 45,
            "temperature>45");
        row("negative current", "current<-500", true, AlarmQuantity::Current, true, -500,
            "current<-500");
        row("phase charge", "phase-charge>1800.5", true, AlarmQuantity::PhaseCharge, false, 1800.5,
            "phase-charge>1800.5");
        row("elapsed", "elapsed>3600", true, AlarmQuantity::RecordingElapsed, false, 3600,
            "elapsed>3600");
        row("accumulated", "accumulated<0.25", true, AlarmQuantity::AccumulatedCharge, true, 0.25,
            "accumulated<0.25");
        // This is an event, so the below and threshold columns are not compared.
        row("phase ended", "phase-ended", true, AlarmQuantity::PhaseEnded, true, 0, "phase-ended");
        row("unknown quantity", "pressure<3", false, AlarmQuantity::Voltage, true, 0, "");
        row("no comparison", "voltage=1", false, AlarmQuantity::Voltage, true, 0, "");
        row("no number", "voltage<low", false, AlarmQuantity::Voltage, true, 0, "");
        // A threshold that is not finite is rejected in the same way as a missing number.
        row("infinite", "voltage<inf", false, AlarmQuantity::Voltage, true, 0, "");
        row("empty", "", false, AlarmQuantity::Voltage, true, 0, "");
    }

    void text()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QString error;
        const auto parsed = AlarmCondition::parse(text, &error);
        QCOMPARE(parsed.has_value(), valid);
        if (!valid) {
            QVERIFY(!error.isEmpty());
            return;
        }
        QFETCH(int, quantity);
        QFETCH(bool, below);
        QFETCH(double, threshold);
        QFETCH(QString, written);
        QCOMPARE(int(parsed->quantity), quantity);
        if (!parsed->isEvent()) {
            QCOMPARE(parsed->comparison == AlarmComparison::Below, below);
            QCOMPARE(parsed->threshold, threshold);
        }
        QCOMPARE(parsed->holdSeconds, AlarmCondition::DefaultHoldSeconds);
        QCOMPARE(parsed->text(), written);
        // Round trip: parsing the written text gives a condition equal to the first parse.
        QCOMPARE(AlarmCondition::parse(parsed->text()), parsed);
    }
};

// Runs the tests without a QApplication object.
QTEST_APPLESS_MAIN(tst_alarmengine)
#include "tst_alarmengine.moc"
