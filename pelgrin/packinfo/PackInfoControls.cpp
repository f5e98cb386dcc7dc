/*
 * Connects the controls of the pack information page to PackInfo and to the save, load and
 * defaults buttons. current reads each field's control into a PackInfo, and show writes one back.
 * Both go through control, which maps a Field to its widget. The constructor records each keyboard
 * stop with its original focus policy. On every tab change, PackInfoTab_Click takes tab focus from
 * all of those stops and gives it back, in order, only to the controls of the visible page.
 */
#include "PackInfoControls.h"

#include "MenuKIV.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <stdexcept>
#include <string>

namespace {

// The pages of PackInfoTab, in their order.
enum Page : int
{
    kDeviceSelectPage,
    kDeviceSetupPage,
    kSenseResistorPage,
    kBatteryDataPage,
    kPageCount
};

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
        // The text is looked up among the item data first, so a saved Japanese source text selects
        // its item whatever language is shown. An unmatched text is handed to setCurrentText.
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

PackInfoControls::PackInfoControls(const Controls &controls, QWidget &window, Prompts &prompts,
                                   ShowDeviceValues showDeviceValues)
    : m_controls(controls), m_window(window), m_prompts(prompts),
      m_showDeviceValues(std::move(showDeviceValues))
{
    // The two option buttons of "センス抵抗" are never in the keyboard order.
    QList<QWidget *> stops = {&m_controls.optInternalResistor, &m_controls.optExternalResistor};
    // The stop list is every control any page puts in its keyboard order, plus the two option
    // buttons, so those buttons also lose tab focus on each page change.
    for (int page = 0; page < kPageCount; ++page)
        stops << tabOrder(page);
    // Focus policies are saved only here. PackInfoTab_Click restores them from this list, so a
    // policy set on a control later would be overwritten at the next tab change.
    for (QWidget *stop : stops)
        m_tabStops.push_back({stop, stop->focusPolicy()});
    connectButton(m_controls.cmdSaveSetup, &PackInfoControls::cmdSaveSetup_Click);
    connectButton(m_controls.cmdLoadSetup, &PackInfoControls::cmdLoadSetup_Click);
    connectButton(m_controls.cmdLoadDefaults, &PackInfoControls::cmdLoadDefaults_Click);
    connect(&m_controls.PackInfoTab, &QTabWidget::currentChanged, this,
            &PackInfoControls::PackInfoTab_Click);
    // Applies the order for the page shown at start, since currentChanged fires only on later
    // changes.
    PackInfoTab_Click(m_controls.PackInfoTab.currentIndex());
}

void PackInfoControls::connectButton(QPushButton &button, void (PackInfoControls::*click)())
{
    connect(&button, &QPushButton::clicked, this, click);
}

QWidget &PackInfoControls::control(PackInfo::Field field) const
{
    switch (field) {
    case PackInfo::cmbPMOD:
        return m_controls.cmbPMOD;
    case PackInfo::cmbRNAOP:
        return m_controls.cmbRNAOP;
    case PackInfo::cmbUVEN:
        return m_controls.cmbUVEN;
    case PackInfo::cmbManufacturer:
        return m_controls.cmbManufacturer;
    case PackInfo::cmbChemistry:
        return m_controls.cmbChemistry;
    case PackInfo::txtSenseResistor:
        return m_controls.txtSenseResistor;
    case PackInfo::txtMonth:
        return m_controls.txtMonth;
    case PackInfo::txtDay:
        return m_controls.txtDay;
    case PackInfo::txtYear:
        return m_controls.txtYear;
    case PackInfo::txtScaler:
        return m_controls.txtScaler;
    case PackInfo::txtAccumulatedDischarge:
        return m_controls.txtAccumulatedDischarge;
    case PackInfo::FieldCount:
        break;
    }
    // FieldCount or a cast value outside the enumeration ends in out_of_range with the number, for
    // example "no pack information field 11".
    throw std::out_of_range("no pack information field " + std::to_string(field));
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
    // The result is not needed here: SavePackInfo has already shown any failure.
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
    // The sense resistor keeps the value currently in its control, so a reset to defaults leaves
    // it unchanged. The device values are shown again through the callback when one was given.
    defaults[PackInfo::txtSenseResistor] = current()[PackInfo::txtSenseResistor];
    show(defaults);
    if (m_showDeviceValues)
        m_showDeviceValues();
}

QList<QWidget *> PackInfoControls::tabOrder(int page) const
{
    const Controls &c = m_controls;
    switch (page) {
    case kDeviceSelectPage:
        return {&c.cmdFindKIV};
    case kDeviceSetupPage:
        return {&c.cmbPMOD, &c.cmbRNAOP, &c.cmbUVEN};
    case kSenseResistorPage:
        return {&c.cmdReadRSense, &c.cmdWriteRSense, &c.cmdFindSenseResistor};
    case kBatteryDataPage:
        // Keyboard order follows this list, so accumulated discharge comes before the scaler.
        return {&c.cmbManufacturer,         &c.cmbChemistry, &c.txtMonth, &c.txtDay, &c.txtYear,
                &c.txtAccumulatedDischarge, &c.txtScaler};
    default:
        return {};
    }
}

void PackInfoControls::PackInfoTab_Click(int page)
{
    if (page == kDeviceSetupPage)
        emit deviceSetupSelected();
    for (const TabStop &stop : m_tabStops)
        stop.control->setFocusPolicy(static_cast<Qt::FocusPolicy>(stop.policy & ~Qt::TabFocus));
    // The chain starts at the tab bar, so Tab moves from the page tabs into the page's first
    // control.
    QWidget *previous = m_controls.PackInfoTab.tabBar();
    for (QWidget *control : tabOrder(page)) {
        // Only a control in this page's list gets its saved policy back, including its tab focus.
        for (const TabStop &stop : m_tabStops) {
            if (stop.control == control)
                control->setFocusPolicy(stop.policy);
        }
        QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
