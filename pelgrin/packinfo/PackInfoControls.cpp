#include "PackInfoControls.h"

#include "MenuKIV.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <stdexcept>

namespace {

constexpr int kDeviceSetupPage = 1;

// Every control of the four pages that can be in the keyboard order.
const QStringList kTabStops = {QStringLiteral("cmdFindKIV"),
                               QStringLiteral("optInternalResistor"),
                               QStringLiteral("optExternalResistor"),
                               QStringLiteral("cmdReadRSense"),
                               QStringLiteral("cmdWriteRSense"),
                               QStringLiteral("cmdFindSenseResistor"),
                               QStringLiteral("cmbPMOD"),
                               QStringLiteral("cmbRNAOP"),
                               QStringLiteral("cmbUVEN"),
                               QStringLiteral("cmbManufacturer"),
                               QStringLiteral("cmbChemistry"),
                               QStringLiteral("txtMonth"),
                               QStringLiteral("txtDay"),
                               QStringLiteral("txtYear"),
                               QStringLiteral("txtScaler"),
                               QStringLiteral("txtAccumulatedDischarge")};

template <typename Widget> Widget &found(QWidget &window, const QString &name)
{
    auto *widget = window.findChild<Widget *>(name);
    if (!widget)
        throw std::logic_error("pack information control missing: " + name.toStdString());
    return *widget;
}

QString textOf(const QWidget &control)
{
    // A selector's item data is its Japanese source text: pack files keep that in either
    // language. Typed texts and the other boxes' items are kept as shown.
    if (const auto *box = qobject_cast<const QComboBox *>(&control))
        return box->currentData().isValid() ? box->currentData().toString() : box->currentText();
    return static_cast<const QLineEdit &>(control).text();
}

void setTextOf(QWidget &control, const QString &text)
{
    if (auto *box = qobject_cast<QComboBox *>(&control)) {
        const int item = box->findData(text);
        if (item >= 0)
            box->setCurrentIndex(item);
        else
            box->setCurrentText(text);
        return;
    }
    static_cast<QLineEdit &>(control).setText(text);
}

} // namespace

PackInfoControls::PackInfoControls(QWidget &window, Prompts &prompts,
                                   ShowDeviceValues showDeviceValues)
    : m_window(window), m_prompts(prompts), m_showDeviceValues(std::move(showDeviceValues)),
      m_packInfoTab(&found<QTabWidget>(window, QStringLiteral("PackInfoTab")))
{
    for (std::size_t i = 0; i < PackInfo::FieldCount; ++i) {
        const QString name = PackInfo::controlName(static_cast<PackInfo::Field>(i));
        QWidget *widget = window.findChild<QComboBox *>(name);
        if (!widget)
            widget = &found<QLineEdit>(window, name);
        m_controls.at(i) = widget;
    }
    for (const QString &name : kTabStops) {
        QWidget &widget = found<QWidget>(window, name);
        m_tabStops.push_back({&widget, widget.focusPolicy()});
    }
    connectButton(window, "cmdSaveSetup", &PackInfoControls::cmdSaveSetup_Click);
    connectButton(window, "cmdLoadSetup", &PackInfoControls::cmdLoadSetup_Click);
    connectButton(window, "cmdLoadDefaults", &PackInfoControls::cmdLoadDefaults_Click);
    connect(m_packInfoTab, &QTabWidget::currentChanged, this, &PackInfoControls::PackInfoTab_Click);
    PackInfoTab_Click(m_packInfoTab->currentIndex());
}

void PackInfoControls::connectButton(QWidget &window, const char *name,
                                     void (PackInfoControls::*click)())
{
    connect(&found<QPushButton>(window, QString::fromLatin1(name)), &QPushButton::clicked, this,
            click);
}

QWidget &PackInfoControls::control(PackInfo::Field field) const
{
    return *m_controls.at(field);
}

PackInfo PackInfoControls::current() const
{
    PackInfo info;
    for (std::size_t i = 0; i < PackInfo::FieldCount; ++i)
        info.texts.at(i) = textOf(control(static_cast<PackInfo::Field>(i)));
    return info;
}

void PackInfoControls::show(const PackInfo &info)
{
    for (std::size_t i = 0; i < PackInfo::FieldCount; ++i)
        setTextOf(control(static_cast<PackInfo::Field>(i)), info.texts.at(i));
}

void PackInfoControls::cmdSaveSetup_Click()
{
    MenuKIV::SavePackInfo(current(), m_prompts, &m_window);
}

void PackInfoControls::cmdLoadSetup_Click()
{
    if (const auto info = MenuKIV::LoadPackInfo(m_prompts, &m_window))
        show(*info);
}

void PackInfoControls::cmdLoadDefaults_Click()
{
    PackInfo defaults = PackInfo::Defaults();
    defaults[PackInfo::txtSenseResistor] = current()[PackInfo::txtSenseResistor];
    show(defaults);
    if (m_showDeviceValues)
        m_showDeviceValues();
}

QStringList PackInfoControls::TabOrder(int page)
{
    switch (page) {
    case 0:
        return {QStringLiteral("cmdFindKIV")};
    case 1:
        return {QStringLiteral("cmbPMOD"), QStringLiteral("cmbRNAOP"), QStringLiteral("cmbUVEN")};
    case 2:
        // The two option buttons stay out.
        return {QStringLiteral("cmdReadRSense"), QStringLiteral("cmdWriteRSense"),
                QStringLiteral("cmdFindSenseResistor")};
    case 3:
        return {QStringLiteral("cmbManufacturer"), QStringLiteral("cmbChemistry"),
                QStringLiteral("txtMonth"),        QStringLiteral("txtDay"),
                QStringLiteral("txtYear"),         QStringLiteral("txtAccumulatedDischarge"),
                QStringLiteral("txtScaler")};
    default:
        return {};
    }
}

void PackInfoControls::PackInfoTab_Click(int page)
{
    if (page == kDeviceSetupPage)
        emit deviceSetupSelected();
    for (const TabStop &stop : m_tabStops) {
        if (stop.control)
            stop.control->setFocusPolicy(static_cast<Qt::FocusPolicy>(stop.policy & ~Qt::TabFocus));
    }
    QWidget *previous = m_packInfoTab->tabBar();
    for (const QString &name : TabOrder(page)) {
        for (const TabStop &stop : m_tabStops) {
            if (stop.control && stop.control->objectName() == name) {
                stop.control->setFocusPolicy(stop.policy);
                QWidget::setTabOrder(previous, stop.control);
                previous = stop.control;
            }
        }
    }
}
