#include "hexeditboxplugin.h"

#include "hexeditbox.h"

#include <QIcon>
#include <QMetaProperty>
#include <QSize>
#include <QXmlStreamWriter>

namespace {

// Designer shows these as the tool tips of the properties in its property editor; the
// form reader wants the help as the element's text, with the property in "name".
void writePropertyToolTips(QXmlStreamWriter &xml)
{
    const QMetaObject &meta = HexEditBox::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QString property = QString::fromLatin1(meta.property(i).name());
        const QString help = HexEditBox::memberHelp(property);
        if (help.isEmpty())
            continue;
        xml.writeStartElement(QStringLiteral("tooltip"));
        xml.writeAttribute(QStringLiteral("name"), property);
        xml.writeCharacters(help);
        xml.writeEndElement();
    }
}

void writeGeometry(QXmlStreamWriter &xml, QSize size)
{
    xml.writeStartElement(QStringLiteral("property"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("geometry"));
    xml.writeStartElement(QStringLiteral("rect"));
    xml.writeTextElement(QStringLiteral("x"), QStringLiteral("0"));
    xml.writeTextElement(QStringLiteral("y"), QStringLiteral("0"));
    xml.writeTextElement(QStringLiteral("width"), QString::number(size.width()));
    xml.writeTextElement(QStringLiteral("height"), QString::number(size.height()));
    xml.writeEndElement();
    xml.writeEndElement();
}

} // namespace

HexEditBoxPlugin::HexEditBoxPlugin(QObject *parent) : QObject(parent) {}

QString HexEditBoxPlugin::name() const
{
    return QStringLiteral("HexEditBox");
}

QString HexEditBoxPlugin::group() const
{
    return QStringLiteral("Quillet");
}

QString HexEditBoxPlugin::toolTip() const
{
    return QStringLiteral("HexEditBox: entry box for a fixed-width hexadecimal number");
}

QString HexEditBoxPlugin::whatsThis() const
{
    return QStringLiteral(
        "<p><b>HexEditBox</b> is a one-line entry box for a hexadecimal number of "
        "DigitsToDisplay digits (1 to 8), followed by a lower-case \"h\" while Displayh is "
        "set.</p>"
        "<p>When the box loses focus the entry is normalised: letters are raised, invalid "
        "characters become 0, the number is padded on the left and excess leading digits are "
        "dropped; Error tells that something had to be corrected. HexNum gives the value "
        "shown.</p>"
        "<p>Include <tt>hexeditbox.h</tt> and link Quillet::Quillet.</p>");
}

QString HexEditBoxPlugin::includeFile() const
{
    return QStringLiteral("hexeditbox.h");
}

QIcon HexEditBoxPlugin::icon() const
{
    // Designer's widget box takes only icons that list their sizes, which a drawing does not:
    // the drawing is rendered at the sizes the widget box and the object inspector use.
    const QIcon drawing(QStringLiteral(":/quillet/hexeditbox.svg"));
    QIcon icon;
    for (const int side : {16, 22, 32, 48})
        icon.addPixmap(drawing.pixmap(QSize(side, side)));
    return icon;
}

bool HexEditBoxPlugin::isContainer() const
{
    return false;
}

QWidget *HexEditBoxPlugin::createWidget(QWidget *parent)
{
    return new HexEditBox(parent);
}

bool HexEditBoxPlugin::isInitialized() const
{
    return m_initialized;
}

void HexEditBoxPlugin::initialize(QDesignerFormEditorInterface *)
{
    m_initialized = true;
}

QString HexEditBoxPlugin::domXml() const
{
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartElement(QStringLiteral("ui"));
    xml.writeAttribute(QStringLiteral("language"), QStringLiteral("c++"));
    xml.writeAttribute(QStringLiteral("displayname"), name());
    xml.writeStartElement(QStringLiteral("widget"));
    xml.writeAttribute(QStringLiteral("class"), name());
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("hexEditBox"));
    writeGeometry(xml, QSize(49, 19));
    xml.writeEndElement(); // widget
    xml.writeStartElement(QStringLiteral("customwidgets"));
    xml.writeStartElement(QStringLiteral("customwidget"));
    xml.writeTextElement(QStringLiteral("class"), name());
    xml.writeStartElement(QStringLiteral("propertyspecifications"));
    writePropertyToolTips(xml);
    // The hexadecimal text is data, never translated.
    xml.writeEmptyElement(QStringLiteral("stringpropertyspecification"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Text"));
    xml.writeAttribute(QStringLiteral("notr"), QStringLiteral("true"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("singleline"));
    xml.writeEndElement(); // propertyspecifications
    xml.writeEndElement(); // customwidget
    xml.writeEndElement(); // customwidgets
    xml.writeEndElement(); // ui
    return text;
}
