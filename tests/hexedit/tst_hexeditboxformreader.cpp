// HexEditBox through Qt's own form reader, the one Designer and QUiLoader share: the plugin's
// widget description and a form saved with the control must both read without a single
// complaint, and the saved properties must arrive in the control the plugin creates.
#include "hexeditbox.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QTest>
#include <QUiLoader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

class TestHexEditBoxFormReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void pluginDescriptionReads();
    void savedFormLoads_data();
    void savedFormLoads();

private:
    std::unique_ptr<QWidget> load(QUiLoader &loader, QIODevice &device);
    static void usePluginOnly(QUiLoader &loader);
};

void TestHexEditBoxFormReader::init()
{
    // The reader reports some faults only as warnings; none is acceptable here.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void TestHexEditBoxFormReader::usePluginOnly(QUiLoader &loader)
{
    loader.clearPluginPaths();
    loader.addPluginPath(QStringLiteral(QUILLET_DESIGNER_PLUGIN_DIR));
}

std::unique_ptr<QWidget> TestHexEditBoxFormReader::load(QUiLoader &loader, QIODevice &device)
{
    std::unique_ptr<QWidget> widget(loader.load(&device));
    if (!loader.errorString().isEmpty())
        qCritical("form reader: %s", qPrintable(loader.errorString()));
    return widget;
}

void TestHexEditBoxFormReader::pluginDescriptionReads()
{
    QPluginLoader plugin(QStringLiteral(QUILLET_DESIGNER_PLUGIN));
    auto *description = qobject_cast<QDesignerCustomWidgetInterface *>(plugin.instance());
    QVERIFY2(description, qPrintable(plugin.errorString()));

    QUiLoader loader;
    usePluginOnly(loader);
    QVERIFY(loader.availableWidgets().contains(QStringLiteral("HexEditBox")));
    QByteArray xml = description->domXml().toUtf8();
    QBuffer buffer(&xml);
    const std::unique_ptr<QWidget> widget = load(loader, buffer);
    QCOMPARE(loader.errorString(), QString());
    auto *box = qobject_cast<HexEditBox *>(widget.get());
    QVERIFY(box);
    QCOMPARE(box->objectName(), QStringLiteral("hexEditBox"));
    QCOMPARE(box->size(), QSize(49, 19));
}

void TestHexEditBoxFormReader::savedFormLoads_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");

    const QString form = QStringLiteral("hexeditboxform.ui");

    QTest::newRow("digits") << form << "hxSend1" << QByteArray("DigitsToDisplay") << QVariant(4);
    QTest::newRow("no h") << form << "hxSend1" << QByteArray("Displayh") << QVariant(false);
    QTest::newRow("text kept") << form << "hxSend1" << QByteArray("Text") << QVariant("1234");
    QTest::newRow("value") << form << "hxSend1" << QByteArray("HexNum") << QVariant(0x1234);
    QTest::newRow("back colour") << form << "hxSend1" << QByteArray("BackColor")
                                 << QVariant(QColor(255, 255, 0));
    QTest::newRow("scale height") << form << "hxSend1" << QByteArray("ScaleHeight")
                                  << QVariant(432.0);
    QTest::newRow("geometry") << form << "hxSend1" << QByteArray("geometry")
                              << QVariant(QRect(10, 10, 60, 30));
    QTest::newRow("untouched box keeps defaults")
        << form << "hxRead1" << QByteArray("Text") << QVariant("00h");
    QTest::newRow("untouched digits")
        << form << "hxRead1" << QByteArray("DigitsToDisplay") << QVariant(2);
    // Saved by Designer: the digit count and the "h" were changed after the text, so loading
    // normalises the saved text with the new settings.
    const QString designer = QStringLiteral("designerform.ui");
    QTest::newRow("designer: digits")
        << designer << "hexEditBox" << QByteArray("DigitsToDisplay") << QVariant(4);
    QTest::newRow("designer: no h")
        << designer << "hexEditBox" << QByteArray("Displayh") << QVariant(false);
    QTest::newRow("designer: text")
        << designer << "hexEditBox" << QByteArray("Text") << QVariant("01A0");
    QTest::newRow("designer: error")
        << designer << "hexEditBox" << QByteArray("Error") << QVariant(true);
}

void TestHexEditBoxFormReader::savedFormLoads()
{
    QFETCH(QString, form);
    QFETCH(QString, box);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);

    QUiLoader loader;
    usePluginOnly(loader);
    QFile file(QStringLiteral(":/forms/") + form);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::unique_ptr<QWidget> widget = load(loader, file);
    QCOMPARE(loader.errorString(), QString());
    QVERIFY(widget);

    auto *control = widget->findChild<HexEditBox *>(box);
    QVERIFY2(control, "the plugin did not create the control");
    QVariant actual = control->property(property.constData());
    QVERIFY(actual.convert(expected.metaType()));
    QCOMPARE(actual, expected);
}

QTEST_MAIN(TestHexEditBoxFormReader)
#include "tst_hexeditboxformreader.moc"
