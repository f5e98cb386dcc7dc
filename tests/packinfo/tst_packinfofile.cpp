#include "PackInfoFile.h"

#include <QStringEncoder>
#include <QtTest>

Q_DECLARE_METATYPE(PackInfoFile::Encoded::Refusal)

// The pack information file: how a record is written, and how any text is read back.
class tst_PackInfoFile : public QObject
{
    Q_OBJECT

private:
    static QByteArray sjis(const QString &text) { return QStringEncoder("Shift_JIS").encode(text); }
    static QStringList texts(const PackInfo &info)
    {
        return QStringList(info.texts.begin(), info.texts.end());
    }
    // The texts of the design's example record, in PackInfo order.
    static QStringList exampleTexts()
    {
        return {QStringLiteral("稼働"),   QStringLiteral("39h"),       QStringLiteral("稼働"),
                QStringLiteral("ソニー"), QStringLiteral("Li+ 3.7 V"), QStringLiteral("25.0"),
                QStringLiteral("01"),     QStringLiteral("01"),        QStringLiteral("2005"),
                QStringLiteral("0"),      QStringLiteral("0")};
    }
    static QString exampleRecord()
    {
        return QStringLiteral("0,0,\"稼働\",\"39h\",\"稼働\",\"ソニー\",\"Li+ 3.7 V\",\"25.0\","
                              "\"01\",\"01\",\"2005\",\"0\",\"0\",\"0\"\r\n");
    }
    static PackInfo infoOf(const QStringList &list)
    {
        PackInfo info;
        for (qsizetype i = 0; i < list.size(); ++i)
            info.texts.at(static_cast<std::size_t>(i)) = list.at(i);
        return info;
    }

private slots:
    void writtenForm()
    {
        const PackInfoFile::Encoded encoded = PackInfoFile::Encode(infoOf(exampleTexts()));
        QVERIFY(!encoded.unwritable);
        QCOMPARE(encoded.bytes, sjis(exampleRecord()));
    }

    void scalerIsWrittenTwice()
    {
        PackInfo info;
        info[PackInfo::txtScaler] = QStringLiteral("1,500");
        info[PackInfo::cmbManufacturer] = QStringLiteral("a'b");
        info[PackInfo::txtAccumulatedDischarge] = QStringLiteral(" 7 ");
        QCOMPARE(PackInfoFile::Encode(info).bytes,
                 QByteArray("0,0,\"\",\"\",\"\",\"a'b\",\"\",\"\",\"\",\"\",\"\","
                            "\"1,500\",\"1,500\",\" 7 \"\r\n"));
    }

    void unwritableTextIsRefused_data()
    {
        using Refusal = PackInfoFile::Encoded::Refusal;
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("character");
        QTest::addColumn<Refusal>("refusal");
        QTest::newRow("emoji in the chemistry")
            << int(PackInfo::cmbChemistry) << QStringLiteral("Li+ 😀 3.7 V") << QStringLiteral("😀")
            << Refusal::NotInShiftJis;
        QTest::newRow("hangul in the maker")
            << int(PackInfo::cmbManufacturer) << QStringLiteral("サンヨー한")
            << QStringLiteral("한") << Refusal::NotInShiftJis;
        QTest::newRow("lone surrogate in the year")
            << int(PackInfo::txtYear) << QString(QChar(0xD800)) << QString(QChar(0xD800))
            << Refusal::NotInShiftJis;
        // Read back, it would end the field; a comma after it would even add a field.
        QTest::newRow("quote and comma in the maker")
            << int(PackInfo::cmbManufacturer) << QStringLiteral("5\",x") << QStringLiteral("\"")
            << Refusal::Quote;
        QTest::newRow("quote alone in the scaler")
            << int(PackInfo::txtScaler) << QStringLiteral("\"") << QStringLiteral("\"")
            << Refusal::Quote;
        QTest::newRow("the first of quote and emoji is named")
            << int(PackInfo::txtDay) << QStringLiteral("😀\"") << QStringLiteral("😀")
            << Refusal::NotInShiftJis;
        QTest::newRow("the first of emoji and quote is named")
            << int(PackInfo::txtDay) << QStringLiteral("\"😀") << QStringLiteral("\"")
            << Refusal::Quote;
    }
    void unwritableTextIsRefused()
    {
        using Refusal = PackInfoFile::Encoded::Refusal;
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, character);
        QFETCH(Refusal, refusal);
        PackInfo info = infoOf(exampleTexts());
        info.texts.at(static_cast<std::size_t>(field)) = text;
        const PackInfoFile::Encoded encoded = PackInfoFile::Encode(info);
        QVERIFY(encoded.bytes.isEmpty());
        QCOMPARE(encoded.unwritable, std::optional(static_cast<PackInfo::Field>(field)));
        QCOMPARE(encoded.character, character);
        QCOMPARE(encoded.refusal, refusal);
    }

    void everyWritableTextRoundTrips()
    {
        const QStringList list = {QStringLiteral("非稼働"),
                                  QStringLiteral("33h"),
                                  QStringLiteral(""),
                                  QStringLiteral("松下, 大阪"),
                                  QStringLiteral("Ni-MH  1.2 V"),
                                  QStringLiteral(" 25.0 "),
                                  QStringLiteral("１２"),
                                  QStringLiteral("①"),
                                  QStringLiteral("髙～－"),
                                  QStringLiteral("1,000,\r\n2"),
                                  QStringLiteral("\\~")};
        const PackInfoFile::ReadResult read =
            PackInfoFile::Read(PackInfoFile::Encode(infoOf(list)).bytes);
        QCOMPARE(read.status, PackInfoFile::ReadResult::Status::Loaded);
        QCOMPARE(texts(read.info), list);
    }

    void splitFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("only line ends and blanks") << QStringLiteral("\r\n  \n") << QStringList();
        QTest::newRow("quoted comma") << QStringLiteral("\"a,b\",c") << QStringList{"a,b", "c"};
        QTest::newRow("unquoted blanks trimmed")
            << QStringLiteral("  a b \t,\tc  ") << QStringList{"a b", "c"};
        QTest::newRow("quoted blanks kept")
            << QStringLiteral(" \" a \" ,b") << QStringList{" a ", "b"};
        QTest::newRow("CR LF, LF and CR end fields")
            << QStringLiteral("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"};
        QTest::newRow("blank lines hold no field")
            << QStringLiteral("a\r\n\r\n\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("comma before the line end")
            << QStringLiteral("a,\r\nb") << QStringList{"a", "", "b"};
        QTest::newRow("comma at the end") << QStringLiteral("a,") << QStringList{"a", ""};
        QTest::newRow("empty fields") << QStringLiteral(",,\"\"") << QStringList{"", "", ""};
        QTest::newRow("text after the closing quote is dropped")
            << QStringLiteral("\"a\"b\",c") << QStringList{"a", "c"};
        QTest::newRow("quoted line end")
            << QStringLiteral("\"a\r\nb\",c") << QStringList{"a\r\nb", "c"};
        QTest::newRow("missing closing quote")
            << QStringLiteral("a,\"b,c\r\nd") << QStringList{"a", "b,c\r\nd"};
    }
    void splitFields()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, fields);
        QCOMPARE(PackInfoFile::SplitFields(text), fields);
    }

    void readForm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QStringList>("texts");
        const QStringList example = exampleTexts();
        const QByteArray record = sjis(exampleRecord());
        QStringList empty(PackInfo::FieldCount);

        QTest::newRow("written form") << record << true << example;
        QTest::newRow("LF line end")
            << sjis(QString(exampleRecord()).replace("\r\n", "\n")) << true << example;
        QTest::newRow("no line end at the end") << record.chopped(2) << true << example;
        QTest::newRow("one field a line")
            << sjis(QString(exampleRecord()).replace(QLatin1Char(','), QStringLiteral("\r\n")))
            << true << example;
        QTest::newRow("unquoted fields with blanks")
            << sjis(QStringLiteral(" 0 , 0 , 稼働 ,39h , 稼働,ソニー , Li+ 3.7 V ,25.0,01,01,"
                                   "2005,0,0,0\r\n"))
            << true << example;
        QTest::newRow("quoted commas")
            << QByteArray("0,0,\"a,b\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"c,\"")
            << true << QStringList{"a,b", "", "", "", "", "", "", "", "", "", "c,"};
        QTest::newRow("field 13 is the scaler")
            << QByteArray("0,0,1,2,3,4,5,6,7,8,9,10,11,12") << true
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "11", "12"};
        QTest::newRow("two records: the second wins")
            << QByteArray("0,0,a,a,a,a,a,a,a,a,a,a,a,a\r\n0,0,1,2,3,4,5,6,7,8,9,10,11,12\r\n")
            << true << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "11", "12"};
        QTest::newRow("a quote inside a written text")
            << QByteArray("0,0,\"a\"b\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"z\"")
            << true << QStringList{"a", "", "", "", "", "", "", "", "", "", "z"};
        QTest::newRow("empty file") << QByteArray() << true << empty;
        QTest::newRow("13 fields")
            << QByteArray("0,0,1,2,3,4,5,6,7,8,9,10,11\r\n") << false << QStringList();
        QTest::newRow("a record and a half")
            << record + QByteArray("0,0,1,2,3\r\n") << false << QStringList();
        QTest::newRow("15 fields")
            << QByteArray("0,0,1,2,3,4,5,6,7,8,9,10,11,12,13") << false << QStringList();
        QTest::newRow("missing closing quote")
            << QByteArray("0,0,\"1,2,3,4,5,6,7,8,9,10,11,12\r\n") << false << QStringList();
    }
    void readForm()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, loaded);
        QFETCH(QStringList, texts);
        const PackInfoFile::ReadResult result = PackInfoFile::Read(bytes);
        QCOMPARE(result.status, loaded ? PackInfoFile::ReadResult::Status::Loaded
                                       : PackInfoFile::ReadResult::Status::ShortRecord);
        if (loaded)
            QCOMPARE(this->texts(result.info), texts);
    }

    void bytesOutsideShiftJisAreReadAsSubstitutes()
    {
        const QByteArray bytes("0,0,\x81,\xff\xfe,\x82\x20,4,5,6,7,8,9,10,11,12");
        const PackInfoFile::ReadResult result = PackInfoFile::Read(bytes);
        QCOMPARE(result.status, PackInfoFile::ReadResult::Status::Loaded);
        QVERIFY(!result.info[PackInfo::cmbPMOD].isEmpty());
        QVERIFY(!result.info[PackInfo::cmbRNAOP].isEmpty());
        QCOMPARE(result.info[PackInfo::cmbManufacturer], QStringLiteral("4"));
    }
};

QTEST_GUILESS_MAIN(tst_PackInfoFile)
#include "tst_packinfofile.moc"
