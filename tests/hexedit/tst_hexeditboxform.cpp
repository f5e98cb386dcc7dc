// HexEditBox placed on a form made in Designer and compiled by uic.
#include "hexeditbox.h"
#include "ui_hexeditboxform.h"

#include <QLineEdit>
#include <QTest>

class TestHexEditBoxForm : public QObject
{
    Q_OBJECT

private slots:
    void formPropertiesReachTheBox();
    void settingsComeBeforeTheText();
};

void TestHexEditBoxForm::formPropertiesReachTheBox()
{
    QWidget form;
    Ui::HexEditBoxForm ui;
    ui.setupUi(&form);
    form.show();

    QCOMPARE(ui.hxSend1->DigitsToDisplay(), 4);
    QCOMPARE(ui.hxSend1->Displayh(), false);
    QCOMPARE(ui.hxSend1->Text(), QStringLiteral("1234"));
    QCOMPARE(ui.hxSend1->Error(), false);
    QCOMPARE(ui.hxSend1->HexNum(), 0x1234);
    QCOMPARE(ui.hxSend1->BackColor(), QColor(Qt::yellow));
    auto *inner = ui.hxSend1->findChild<QLineEdit *>(QStringLiteral("HexText"));
    QCOMPARE(inner->font().family(), QStringLiteral("Serif"));
    QVERIFY(inner->font().bold());
    if (ui.hxSend1->logicalDpiY() == 96)
        QCOMPARE(inner->geometry(), QRect(0, 0, 60, 29));

    QCOMPARE(ui.hxRead1->Text(), QStringLiteral("00h"));
}

void TestHexEditBoxForm::settingsComeBeforeTheText()
{
    // Forms assign properties in declaration order; a text assigned before the digit count
    // and the "h" would be normalised with the wrong settings.
    const QMetaObject &meta = HexEditBox::staticMetaObject;
    const int text = meta.indexOfProperty("Text");
    QVERIFY(meta.indexOfProperty("DigitsToDisplay") < text);
    QVERIFY(meta.indexOfProperty("Displayh") < text);
    QVERIFY(meta.indexOfProperty("HexNum") > text);
}

QTEST_MAIN(TestHexEditBoxForm)
#include "tst_hexeditboxform.moc"
