#include "MenuKIV.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

// The two settings: defaults, the leading-number rule when loading, the text when saving.
// Pack information files: the dialogs, writing the file whole, and what a refusal says.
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
        QTest::newRow("largest single")
            << std::numeric_limits<float>::max() << QStringLiteral("3.402823E+38");
        QTest::newRow("huge") << 3.4e38f << QStringLiteral("3.4E+38");
        QTest::newRow("1e23") << 1e23f << QStringLiteral("1E+23");
        QTest::newRow("ten million") << 1e7f << QStringLiteral("1E+07");
        QTest::newRow("negative huge") << -2.5e30f << QStringLiteral("-2.5E+30");
        QTest::newRow("small") << 0.125f << QStringLiteral("0.125");
        QTest::newRow("tiny") << 1.5e-10f << QStringLiteral("1.5E-10");
    }
    void savedAsShortestText()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(MenuKIV::SettingText(value), text);
    }

    void exponentTextsReadBackTheSame_data()
    {
        QTest::addColumn<float>("value");
        QTest::newRow("3.4e38") << 3.4e38f;
        QTest::newRow("1e23") << 1e23f;
        QTest::newRow("1.5e-10") << 1.5e-10f;
        QTest::newRow("-1234567e20") << -1234567e20f;
    }
    void exponentTextsReadBackTheSame()
    {
        QFETCH(float, value);
        MenuKIV::SaveSettings({value, value});
        const KivSettings settings = MenuKIV::LoadSettings();
        QCOMPARE(settings.RatedCapacity, value);
        QCOMPARE(settings.StandardPower, value);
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

    void packInfoSavedAndLoadedAgain()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pack.txt"));
        PackInfo info;
        const QStringList texts = {"非稼働",     "33h", "稼働", "松下, 大阪", "Li+ RCR-3V  3.0 V",
                                   "25.0",       "12",  "31",   "2024",       "1,300",
                                   "１２３ mA時"};
        for (qsizetype i = 0; i < texts.size(); ++i)
            info.texts.at(static_cast<std::size_t>(i)) = texts.at(i);
        ScriptedPrompts prompts;
        prompts.fileAnswers = {path, path};
        QVERIFY(MenuKIV::SavePackInfo(info, prompts, nullptr));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("0,0,\""));
        QVERIFY(bytes.endsWith("\"\r\n"));
        const QString text = QStringDecoder("Shift_JIS").decode(bytes);
        QVERIFY(text.contains(QStringLiteral("\"松下, 大阪\"")));
        QCOMPARE(MenuKIV::LoadPackInfo(prompts, nullptr), std::optional(info));
        QVERIFY(prompts.messages.isEmpty());
    }

    void cancelledDialogsWriteAndLoadNothing()
    {
        ScriptedPrompts prompts;
        QVERIFY(!MenuKIV::SavePackInfo(PackInfo::Defaults(), prompts, nullptr));
        QCOMPARE(MenuKIV::LoadPackInfo(prompts, nullptr), std::nullopt);
        QVERIFY(prompts.messages.isEmpty());
    }

    void unwritableTextLeavesTheOldFile_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        QTest::newRow("outside Shift_JIS")
            << int(PackInfo::cmbChemistry) << QStringLiteral("Li+ 😀") << QStringLiteral("「😀」");
        QTest::newRow("a quote") << int(PackInfo::cmbManufacturer) << QStringLiteral("5\",x")
                                 << QStringLiteral("「\"」");
        QTest::newRow("a quote in a number box")
            << int(PackInfo::txtScaler) << QStringLiteral("1\"") << QStringLiteral("「\"」");
    }
    void unwritableTextLeavesTheOldFile()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, named);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pack.txt"));
        writeFile(path, "old");
        PackInfo info = PackInfo::Defaults();
        const auto which = static_cast<PackInfo::Field>(field);
        info[which] = text;
        ScriptedPrompts prompts;
        prompts.fileAnswers = {path};
        QVERIFY(!MenuKIV::SavePackInfo(info, prompts, nullptr));
        QCOMPARE(prompts.messages.size(), 1);
        const QString said = prompts.messages.first().text;
        QVERIFY2(
            said.contains(QStringLiteral("「") + PackInfo::caption(which) + QStringLiteral("」")),
            qPrintable(said));
        QVERIFY2(said.contains(named), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("保存されませんでした")), qPrintable(said));
        QCOMPARE(readFile(path), QByteArray("old"));
    }

    void fileThatCannotBeCreatedIsNamed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing folder/pack.txt"));
        ScriptedPrompts prompts;
        prompts.fileAnswers = {path};
        QVERIFY(!MenuKIV::SavePackInfo(PackInfo::Defaults(), prompts, nullptr));
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages.first().text.contains(QDir::toNativeSeparators(path)));
        QVERIFY(prompts.messages.first().text.contains(QStringLiteral("作成できません")));
        QVERIFY(!QFile::exists(path));
    }

    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::addColumn<QString>("message");
        QTest::newRow("no such file") << QByteArray() << QStringLiteral("開けません");
        QTest::newRow("13 fields")
            << QByteArray("0,0,1,2,3,4,5,6,7,8,9,10,11\r\n")
            << QStringLiteral("選択されたファイルは正しいフォーマットではありません。");
        QByteArray large(1024 * 1024 + 1, ',');
        QTest::newRow("over 1 MB") << large << QStringLiteral("大きすぎます");
    }
    void refusedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pack.txt"));
        if (!bytes.isEmpty())
            writeFile(path, bytes);
        ScriptedPrompts prompts;
        prompts.fileAnswers = {path};
        QCOMPARE(MenuKIV::LoadPackInfo(prompts, nullptr), std::nullopt);
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY2(prompts.messages.first().text.contains(message),
                 qPrintable(prompts.messages.first().text));
    }

    void fileOfExactlyOneMegabyteIsRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pack.txt"));
        QByteArray bytes("0,0,1,2,3,4,5,6,7,8,9,10,11,12");
        bytes.append(QByteArray(1024 * 1024 - bytes.size(), '\n'));
        writeFile(path, bytes);
        ScriptedPrompts prompts;
        prompts.fileAnswers = {path};
        const auto info = MenuKIV::LoadPackInfo(prompts, nullptr);
        QVERIFY(info);
        QCOMPARE((*info)[PackInfo::txtAccumulatedDischarge], QStringLiteral("12"));
    }

private:
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

QTEST_GUILESS_MAIN(tst_MenuKIV)
#include "tst_menukiv.moc"
