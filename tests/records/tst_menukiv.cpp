#include "MenuKIV.h"
#include "SettingsStore.h"

#include <QtTest>

// The two settings: defaults, the leading-number rule when loading, the text when saving.
class tst_MenuKIV : public QObject
{
    Q_OBJECT

private:
    static void store(const QString &key, const QString &text)
    {
        auto settings = OpenSettingsStore(QStringLiteral("KIV"));
        settings->setValue(QStringLiteral("Settings/") + key, text);
    }
    static QString stored(const QString &key)
    {
        return OpenSettingsStore(QStringLiteral("KIV"))
            ->value(QStringLiteral("Settings/") + key)
            .toString();
    }

private slots:
    void init() { OpenSettingsStore(QStringLiteral("KIV"))->clear(); }

    void missingKeysGiveDefaults()
    {
        const KivSettings settings = MenuKIV::LoadSettings();
        QCOMPARE(settings.RatedCapacity, 520.0f);
        QCOMPARE(settings.StandardPower, 1.8f);
    }

    void storedTextIsReadByItsLeadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("value");
        QTest::newRow("plain") << QStringLiteral("1000") << 1000.0f;
        QTest::newRow("unit after the number") << QStringLiteral("1.8V") << 1.8f;
        QTest::newRow("no number") << QStringLiteral("abc") << 0.0f;
        QTest::newRow("empty") << QString() << 0.0f;
        QTest::newRow("beyond single precision")
            << QStringLiteral("1e300") << std::numeric_limits<float>::max();
    }
    void storedTextIsReadByItsLeadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(float, value);
        store(QStringLiteral("RatedCapacity"), text);
        store(QStringLiteral("StandardPower"), text);
        const KivSettings settings = MenuKIV::LoadSettings();
        QCOMPARE(settings.RatedCapacity, value);
        QCOMPARE(settings.StandardPower, value);
    }

    void savedAsShortestText_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("520") << 520.0f << QStringLiteral("520");
        QTest::newRow("1.8") << 1.8f << QStringLiteral("1.8");
        QTest::newRow("zero") << 0.0f << QStringLiteral("0");
        QTest::newRow("seven digits") << 1234.567f << QStringLiteral("1234.567");
        QTest::newRow("large, no exponent") << 12345678.0f << QStringLiteral("12345680");
        QTest::newRow("negative") << -2.5f << QStringLiteral("-2.5");
    }
    void savedAsShortestText()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(MenuKIV::SettingText(value), text);
    }

    void saveThenLoadRoundTrips()
    {
        MenuKIV::SaveSettings({1000.0f, 2.25f});
        QCOMPARE(stored(QStringLiteral("RatedCapacity")), QStringLiteral("1000"));
        QCOMPARE(stored(QStringLiteral("StandardPower")), QStringLiteral("2.25"));
        const KivSettings settings = MenuKIV::LoadSettings();
        QCOMPARE(settings.RatedCapacity, 1000.0f);
        QCOMPARE(settings.StandardPower, 2.25f);
    }
};

QTEST_GUILESS_MAIN(tst_MenuKIV)
#include "tst_menukiv.moc"
