#include "hexeditboxplugin.h"

#include "hexeditbox.h"

#include <QIcon>
#include <QMetaProperty>

namespace {

QString propertyToolTips()
{
    QString specifications;
    const QMetaObject &meta = HexEditBox::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QString property = QString::fromLatin1(meta.property(i).name());
        const QString help = HexEditBox::memberHelp(property);
        if (help.isEmpty())
            continue;
        specifications += QStringLiteral("    <tooltip name=\"%1\" value=\"%2\"/>\n")
                              .arg(property, help.toHtmlEscaped());
    }
    return specifications;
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
    return QStringLiteral("Hexadecimal entry box");
}

QString HexEditBoxPlugin::whatsThis() const
{
    return QStringLiteral("A one-line entry box for a hexadecimal number of a fixed number of "
                          "digits, optionally followed by \"h\". The entry is normalised when "
                          "the box loses focus; HexNum gives its value.");
}

QString HexEditBoxPlugin::includeFile() const
{
    return QStringLiteral("hexeditbox.h");
}

QIcon HexEditBoxPlugin::icon() const
{
    return QIcon();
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
    // The hexadecimal text is data, never translated.
    return QStringLiteral("<ui language=\"c++\" displayname=\"HexEditBox\">\n"
                          " <widget class=\"HexEditBox\" name=\"hexEditBox\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect><x>0</x><y>0</y><width>49</width><height>19</height></rect>\n"
                          "  </property>\n"
                          " </widget>\n"
                          " <customwidgets>\n"
                          "  <customwidget>\n"
                          "   <class>HexEditBox</class>\n"
                          "   <propertyspecifications>\n"
                          "%1"
                          "    <stringpropertyspecification name=\"Text\" notr=\"true\" "
                          "type=\"singleline\"/>\n"
                          "   </propertyspecifications>\n"
                          "  </customwidget>\n"
                          " </customwidgets>\n"
                          "</ui>\n")
        .arg(propertyToolTips());
}
