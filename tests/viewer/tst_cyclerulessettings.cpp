/*
 * Tests CycleRulesSettings against a real INI file in a fresh temporary directory. storedValues
 * writes raw text under the CycleAnalysis keys and checks what load makes of it.
 * savedRulesComeBack writes through save, syncs, and reads back through a second QSettings object.
 */
#include "CycleRulesSettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// The cycle analysis's rules as the settings keep them: what was saved comes back, and what
// cannot be a rule (not a number, outside the boxes' ranges) gives the default.
class tst_cyclerulessettings : public QObject
{
    Q_OBJECT

private slots:
    void storedValues_data()
    {
        QTest::addColumn<QVariant>("threshold");
        QTest::addColumn<QVariant>("minimum");
        QTest::addColumn<double>("expectedThreshold");
        QTest::addColumn<double>("expectedMinimum");
        // The expected fallbacks come from a default-constructed PhaseRules, so these rows follow
        // whatever defaults it holds.
        const double t = PhaseRules().thresholdMa;
        const double m = PhaseRules().minimumSeconds;
        QTest::newRow("nothing stored") << QVariant() << QVariant() << t << m;
        QTest::newRow("chosen") << QVariant("12.5") << QVariant("120") << 12.5 << 120.0;
        // A threshold of 0.1 and a minimum of 86400 s load as written, while the "too large" row
        // shows that 2000.5 and 86401 fall back.
        QTest::newRow("the ranges' ends") << QVariant("0.1") << QVariant("86400") << 0.1 << 86400.0;
        // A minimum of 0 is a value of its own, not a fallback.
        QTest::newRow("no minimum") << QVariant("5") << QVariant("0") << 5.0 << 0.0;
        QTest::newRow("words") << QVariant("low") << QVariant("long") << t << m;
        QTest::newRow("negative") << QVariant("-5") << QVariant("-1") << t << m;
        QTest::newRow("too large") << QVariant("2000.5") << QVariant("86401") << t << m;
        QTest::newRow("not a number") << QVariant("nan") << QVariant("inf") << t << m;
    }
    void storedValues()
    {
        QFETCH(QVariant, threshold);
        QFETCH(QVariant, minimum);
        // Each row gets its own empty directory, so no value from an earlier row can reach load.
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("kiv.ini")), QSettings::IniFormat);
        // An invalid QVariant stands for a key never written, which is how "nothing stored"
        // reaches the defaults.
        if (threshold.isValid())
            settings.setValue(QStringLiteral("CycleAnalysis/ThresholdMa"), threshold);
        if (minimum.isValid())
            settings.setValue(QStringLiteral("CycleAnalysis/MinimumSeconds"), minimum);
        const PhaseRules rules = CycleRulesSettings::load(settings);
        QTEST(rules.thresholdMa, "expectedThreshold");
        QTEST(rules.minimumSeconds, "expectedMinimum");
    }

    void savedRulesComeBack()
    {
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("kiv.ini")), QSettings::IniFormat);
        PhaseRules rules;
        rules.thresholdMa = 42.5;
        rules.minimumSeconds = 600;
        CycleRulesSettings::save(settings, rules);
        // sync puts the keys into the file before a second QSettings opens the same path, so the
        // load below reads what save left on disk.
        settings.sync();
        QSettings reread(dir.filePath(QStringLiteral("kiv.ini")), QSettings::IniFormat);
        const PhaseRules back = CycleRulesSettings::load(reread);
        QCOMPARE(back.thresholdMa, 42.5);
        QCOMPARE(back.minimumSeconds, 600.0);
        // The other rules are not settings: they stay the analysis's own.
        QCOMPARE(back.minimumSamples, PhaseRules().minimumSamples);
    }
};

QTEST_GUILESS_MAIN(tst_cyclerulessettings)
#include "tst_cyclerulessettings.moc"
