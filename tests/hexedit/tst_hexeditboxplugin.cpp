// The Designer plugin as Designer loads it: from its file, through the widget interface.
#include "hexeditbox.h"

#include <QImage>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QTest>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class TestHexEditBoxPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void describesTheBox();
    void domXmlGivesEveryHelpTextAsToolTip();
    void createsAWorkingBox();

private:
    QPluginLoader m_loader{QStringLiteral(QUILLET_DESIGNER_PLUGIN)};
    QDesignerCustomWidgetInterface *m_plugin = nullptr;
};

void TestHexEditBoxPlugin::initTestCase()
{
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
    QCOMPARE(m_loader.metaData().value(QStringLiteral("IID")).toString(),
             QStringLiteral(QDesignerCustomWidgetInterface_iid));
    m_plugin = qobject_cast<QDesignerCustomWidgetInterface *>(m_loader.instance());
    QVERIFY(m_plugin);
}

void TestHexEditBoxPlugin::cleanupTestCase()
{
    m_loader.unload();
}

void TestHexEditBoxPlugin::describesTheBox()
{
    QCOMPARE(m_plugin->name(), QStringLiteral("HexEditBox"));
    QCOMPARE(m_plugin->includeFile(), QStringLiteral("hexeditbox.h"));
    QCOMPARE(m_plugin->isContainer(), false);
    QVERIFY(!m_plugin->group().isEmpty());
    QVERIFY(!m_plugin->toolTip().isEmpty());
    QVERIFY(m_plugin->whatsThis().contains(QStringLiteral("DigitsToDisplay")));
    // The widget box shows the control's own picture, drawn from the plugin's resources; it
    // takes only an icon that lists its sizes.
    QVERIFY(!m_plugin->icon().availableSizes().isEmpty());
    QVERIFY(!m_plugin->icon().availableSizes().constFirst().isEmpty());
    const QImage icon = m_plugin->icon().pixmap(QSize(22, 22)).toImage();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.pixelColor(11, 11).alpha() > 0);
    m_plugin->initialize(nullptr);
    QVERIFY(m_plugin->isInitialized());
}

void TestHexEditBoxPlugin::domXmlGivesEveryHelpTextAsToolTip()
{
    QXmlStreamReader xml(m_plugin->domXml());
    QString widgetClass;
    QMap<QString, QString> toolTips;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("widget"))
            widgetClass = attributes.value(QLatin1String("class")).toString();
        // The form reader takes only "name" from a tool tip; the help is the element's text.
        if (xml.name() == QLatin1String("tooltip")) {
            QCOMPARE(attributes.size(), 1);
            const QString property = attributes.value(QLatin1String("name")).toString();
            toolTips.insert(property, xml.readElementText());
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(widgetClass, QStringLiteral("HexEditBox"));

    const QMetaObject &meta = HexEditBox::staticMetaObject;
    int described = 0;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QString property = QString::fromLatin1(meta.property(i).name());
        const QString help = HexEditBox::memberHelp(property);
        if (help.isEmpty())
            continue;
        QCOMPARE(toolTips.value(property), help);
        ++described;
    }
    QCOMPARE(described, 9);
    QCOMPARE(toolTips.size(), described);
}

void TestHexEditBoxPlugin::createsAWorkingBox()
{
    QWidget form;
    QWidget *widget = m_plugin->createWidget(&form);
    auto *box = qobject_cast<HexEditBox *>(widget);
    QVERIFY(box);
    QCOMPARE(box->parentWidget(), &form);
    QVERIFY(box->findChild<QLineEdit *>(QStringLiteral("HexText")));

    QVERIFY(widget->setProperty("Text", QStringLiteral("a")));
    QCOMPARE(widget->property("Text").toString(), QStringLiteral("0Ah"));
    QCOMPARE(widget->property("HexNum").toInt(), 10);
    QCOMPARE(widget->property("Error").toBool(), false);
}

QTEST_MAIN(TestHexEditBoxPlugin)
#include "tst_hexeditboxplugin.moc"
