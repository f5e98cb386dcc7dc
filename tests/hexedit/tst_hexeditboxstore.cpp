// Saving and loading HexEditBox properties through the property stores.
#include "hexeditbox.h"
#include "memorypropertystore.h"
#include "settingspropertystore.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestHexEditBoxStore : public QObject
{
    Q_OBJECT

private slots:
    void everyKeyIsSaved();
    void savedPropertiesComeBack_data();
    void savedPropertiesComeBack();
    void absentKeysTakeDefaults();
    void savedTextIsShownUnchanged_data();
    void savedTextIsShownUnchanged();
    void unusableValuesTakeDefaults_data();
    void unusableValuesTakeDefaults();
    void settingsStoreKeepsBoxesApart();

private:
    static int storedNumber(const HexEditBox &box);
};

int TestHexEditBoxStore::storedNumber(const HexEditBox &box)
{
    MemoryPropertyStore store;
    box.WriteProperties(store);
    return store.values().value(QStringLiteral("HexNum")).toInt();
}

// A box with no default left anywhere.
static void configure(HexEditBox &box)
{
    box.setDigitsToDisplay(4);
    box.setDisplayh(false);
    box.setText(QStringLiteral("beef"));
    box.setHexNum(0);
    box.setBackColor(QColor(0x12, 0x34, 0x56));
    box.setForeColor(QColor(0xAB, 0xCD, 0xEF));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(11.5);
    font.setBold(true);
    font.setItalic(true);
    font.setUnderline(true);
    font.setStrikeOut(true);
    box.setInnerFont(font);
    box.setScaleLeft(12.5);
    box.setScaleHeight(432.0);
    box.setError(true);
}

void TestHexEditBoxStore::everyKeyIsSaved()
{
    HexEditBox box;
    configure(box);
    MemoryPropertyStore store;
    box.WriteProperties(store);
    const QVariantMap &saved = store.values();

    QStringList keys = saved.keys();
    keys.sort();
    QStringList expected = {
        "Displayh", "DigitsToDisplay", "Text",           "BackColor",     "ForeColor", "Font",
        "FontBold", "FontItalic",      "FontStrikethru", "FontUnderline", "FontName",  "FontSize",
        "HexNum",   "ScaleLeft",       "ScaleHeight",    "Error"};
    expected.sort();
    QCOMPARE(keys, expected);
    QCOMPARE(saved.value("Text").toString(), QStringLiteral("BEEF"));
    QCOMPARE(saved.value("HexNum").toInt(), 0xBEEF);
    QCOMPARE(saved.value("BackColor").toInt(), 0x123456);
    QCOMPARE(saved.value("ForeColor").toInt(), 0xABCDEF);
    QCOMPARE(saved.value("FontName").toString(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(saved.value("FontSize").toDouble(), 11.5);
    QCOMPARE(saved.value("FontStrikethru").toBool(), true);
    QCOMPARE(saved.value("ScaleHeight").toDouble(), 432.0);
    QCOMPARE(saved.value("Error").toBool(), true);
}

void TestHexEditBoxStore::savedPropertiesComeBack_data()
{
    QTest::addColumn<bool>("throughSettingsFile");
    QTest::newRow("memory") << false;
    QTest::newRow("settings file") << true;
}

void TestHexEditBoxStore::savedPropertiesComeBack()
{
    QFETCH(bool, throughSettingsFile);
    HexEditBox saved;
    configure(saved);
    HexEditBox loaded;

    if (throughSettingsFile) {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("form.ini"));
        {
            QSettings settings(path, QSettings::IniFormat);
            SettingsPropertyStore store(settings, QStringLiteral("hxSend1"));
            saved.WriteProperties(store);
            settings.sync();
            QCOMPARE(settings.status(), QSettings::NoError);
        }
        // A fresh settings object reads everything back as text.
        QSettings settings(path, QSettings::IniFormat);
        SettingsPropertyStore store(settings, QStringLiteral("hxSend1"));
        loaded.ReadProperties(store);
    } else {
        MemoryPropertyStore store;
        saved.WriteProperties(store);
        loaded.ReadProperties(store);
    }

    QCOMPARE(loaded.Text(), QStringLiteral("BEEF"));
    QCOMPARE(loaded.DigitsToDisplay(), 4);
    QCOMPARE(loaded.Displayh(), false);
    QCOMPARE(loaded.HexNum(), 0xBEEF);
    QCOMPARE(storedNumber(loaded), 0xBEEF);
    QCOMPARE(loaded.BackColor(), QColor(0x12, 0x34, 0x56));
    QCOMPARE(loaded.ForeColor(), QColor(0xAB, 0xCD, 0xEF));
    QCOMPARE(loaded.Font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(loaded.Font().pointSizeF(), 11.5);
    QVERIFY(loaded.Font().bold() && loaded.Font().italic());
    QVERIFY(loaded.Font().underline() && loaded.Font().strikeOut());
    QCOMPARE(loaded.ScaleLeft(), 12.5);
    QCOMPARE(loaded.ScaleHeight(), 432.0);
    QCOMPARE(loaded.Error(), true);
}

void TestHexEditBoxStore::absentKeysTakeDefaults()
{
    QWidget container;
    QFont containerFont(QStringLiteral("Serif"), 20);
    containerFont.setCapitalization(QFont::SmallCaps);
    container.setFont(containerFont);
    auto *box = new HexEditBox(&container);
    configure(*box);

    box->ReadProperties(MemoryPropertyStore());

    QCOMPARE(box->Displayh(), true);
    QCOMPARE(box->DigitsToDisplay(), 2);
    QCOMPARE(box->Text(), QStringLiteral("00h"));
    QCOMPARE(box->BackColor(), QColor(Qt::white));
    QCOMPARE(box->ForeColor(), QColor(Qt::black));
    // The container's font, with the saved attributes' defaults on top.
    QCOMPARE(box->Font().capitalization(), QFont::SmallCaps);
    QCOMPARE(box->Font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(box->Font().pointSizeF(), 8.0);
    QVERIFY(!box->Font().bold() && !box->Font().italic());
    QVERIFY(!box->Font().underline() && !box->Font().strikeOut());
    QCOMPARE(storedNumber(*box), 0);
    QCOMPARE(box->ScaleLeft(), 0.0);
    QCOMPARE(box->ScaleHeight(), 288.0);
    QCOMPARE(box->Error(), false);
}

void TestHexEditBoxStore::savedTextIsShownUnchanged_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<bool>("displayh");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("normalised");
    QTest::addColumn<bool>("errorAfter");

    QTest::newRow("text never normalised") << 2 << true << "zz5" << false << "05h" << true;
    QTest::newRow("saved error kept") << 2 << true << "0Ah" << true << "0Ah" << true;
    QTest::newRow("four digits without h") << 4 << false << "abc" << false << "0ABC" << false;
    QTest::newRow("line end") << 2 << true << "00h\r\n" << false << "00h" << true;
}

void TestHexEditBoxStore::savedTextIsShownUnchanged()
{
    QFETCH(int, digits);
    QFETCH(bool, displayh);
    QFETCH(QString, text);
    QFETCH(bool, error);
    QFETCH(QString, normalised);
    QFETCH(bool, errorAfter);
    const MemoryPropertyStore store(
        {{"DigitsToDisplay", digits}, {"Displayh", displayh}, {"Text", text}, {"Error", error}});
    HexEditBox box;
    box.ReadProperties(store);
    QCOMPARE(box.Text(), text);
    QCOMPARE(box.Error(), error);

    box.ValidateHex();
    QCOMPARE(box.Text(), normalised);
    QCOMPARE(box.Error(), errorAfter);
}

void TestHexEditBoxStore::unusableValuesTakeDefaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("saved");
    QTest::addColumn<QVariant>("loaded");

    QTest::newRow("digits not a number") << "DigitsToDisplay" << QVariant("x") << QVariant(2);
    QTest::newRow("digits beyond int")
        << "DigitsToDisplay" << QVariant("99999999999") << QVariant(2);
    QTest::newRow("digits too many") << "DigitsToDisplay" << QVariant(12) << QVariant(8);
    QTest::newRow("Displayh unreadable") << "Displayh" << QVariant("maybe") << QVariant(true);
    QTest::newRow("Displayh as -1") << "Displayh" << QVariant("-1") << QVariant(true);
    QTest::newRow("Displayh as FALSE") << "Displayh" << QVariant("FALSE") << QVariant(false);
    QTest::newRow("Error unreadable") << "Error" << QVariant("??") << QVariant(false);
    QTest::newRow("Text not text") << "Text" << QVariant(QColor(Qt::red)) << QVariant("00h");
    QTest::newRow("BackColor a word")
        << "BackColor" << QVariant("blue-ish") << QVariant(QColor(Qt::white));
    QTest::newRow("BackColor negative")
        << "BackColor" << QVariant(-5) << QVariant(QColor(Qt::white));
    QTest::newRow("BackColor too large")
        << "BackColor" << QVariant(0x1000000) << QVariant(QColor(Qt::white));
    QTest::newRow("ForeColor a Boolean")
        << "ForeColor" << QVariant(true) << QVariant(QColor(Qt::black));
    QTest::newRow("ScaleHeight nan") << "ScaleHeight" << QVariant("nan") << QVariant(288.0);
    QTest::newRow("ScaleHeight inf") << "ScaleHeight" << QVariant("inf") << QVariant(288.0);
    QTest::newRow("ScaleLeft empty") << "ScaleLeft" << QVariant("") << QVariant(0.0);
    QTest::newRow("FontSize negative") << "FontSize" << QVariant("-3") << QVariant(8.0);
    QTest::newRow("FontSize huge") << "FontSize" << QVariant(1e9) << QVariant(8.0);
    QTest::newRow("HexNum beyond 32 bits") << "HexNum" << QVariant("12345678901") << QVariant(0);
}

void TestHexEditBoxStore::unusableValuesTakeDefaults()
{
    QFETCH(QString, key);
    QFETCH(QVariant, saved);
    QFETCH(QVariant, loaded);
    HexEditBox box;
    configure(box);
    box.ReadProperties(MemoryPropertyStore({{key, saved}}));

    QVariant actual;
    if (key == QLatin1String("FontSize"))
        actual = box.Font().pointSizeF();
    else if (key == QLatin1String("HexNum"))
        actual = storedNumber(box);
    else
        actual = box.property(key.toLatin1().constData());
    QCOMPARE(actual, loaded);
}

void TestHexEditBoxStore::settingsStoreKeepsBoxesApart()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QSettings settings(dir.filePath(QStringLiteral("form.ini")), QSettings::IniFormat);
    HexEditBox first;
    first.setText(QStringLiteral("1"));
    HexEditBox second;
    second.setDisplayh(false);
    second.setText(QStringLiteral("2"));
    SettingsPropertyStore firstStore(settings, QStringLiteral("hxSend1"));
    SettingsPropertyStore secondStore(settings, QStringLiteral("hxSend2"));
    first.WriteProperties(firstStore);
    second.WriteProperties(secondStore);

    HexEditBox loaded;
    loaded.ReadProperties(secondStore);
    QCOMPARE(loaded.Text(), QStringLiteral("02"));
    QCOMPARE(loaded.Displayh(), false);
    loaded.ReadProperties(firstStore);
    QCOMPARE(loaded.Text(), QStringLiteral("01h"));
    QCOMPARE(loaded.Displayh(), true);
}

QTEST_MAIN(TestHexEditBoxStore)
#include "tst_hexeditboxstore.moc"
