#pragma once

#include "PackInfo.h"

#include <QList>
#include <QObject>

#include <functional>
#include <vector>

class Prompts;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

// The pack information of the "電池情報" tab: its controls on the four pages of PackInfoTab,
// the three buttons below the pages, the keyboard order of the pages. Nothing here talks to
// the device.
class PackInfoControls : public QObject
{
    Q_OBJECT

public:
    // The controls this works on, each reached through the accessor of the page that owns it.
    // They belong to the window, which outlives this object.
    struct Controls
    {
        QTabWidget &PackInfoTab;
        QPushButton &cmdSaveSetup;
        QPushButton &cmdLoadSetup;
        QPushButton &cmdLoadDefaults;
        // "デバイス選択"
        QPushButton &cmdFindKIV;
        // "デバイス設定"
        QComboBox &cmbPMOD;
        QComboBox &cmbRNAOP;
        QComboBox &cmbUVEN;
        // "センス抵抗"
        QRadioButton &optInternalResistor;
        QRadioButton &optExternalResistor;
        QLineEdit &txtSenseResistor;
        QPushButton &cmdReadRSense;
        QPushButton &cmdWriteRSense;
        QPushButton &cmdFindSenseResistor;
        // "電池データ"
        QComboBox &cmbManufacturer;
        QComboBox &cmbChemistry;
        QLineEdit &txtMonth;
        QLineEdit &txtDay;
        QLineEdit &txtYear;
        QLineEdit &txtScaler;
        QLineEdit &txtAccumulatedDischarge;
    };

    // Shows the sense resistor value and the power-on selectors as the device last reported
    // them (the defaults take those).
    using ShowDeviceValues = std::function<void()>;

    // The window is the parent of the file dialogs and messages.
    PackInfoControls(const Controls &controls, QWidget &window, Prompts &prompts,
                     ShowDeviceValues showDeviceValues);

    PackInfo current() const;
    void show(const PackInfo &info);

    void cmdSaveSetup_Click();
    void cmdLoadSetup_Click();
    // Every pack text as the window starts; the sense resistor text and the three power-on
    // selectors as the device last reported them. Nothing is read from or written to the
    // device.
    void cmdLoadDefaults_Click();
    // Only the selected page's controls are reached with the Tab key, in its own order.
    void PackInfoTab_Click(int page);

signals:
    // The page "デバイス設定" was selected: its power-on defaults are to be read and shown
    // before the keyboard order is set.
    void deviceSetupSelected();

private:
    struct TabStop
    {
        QWidget *control;
        Qt::FocusPolicy policy;
    };

    QWidget &control(PackInfo::Field field) const;
    // The controls a page puts in the keyboard order, in that order.
    QList<QWidget *> tabOrder(int page) const;
    void connectButton(QPushButton &button, void (PackInfoControls::*click)());

    Controls m_controls;
    QWidget &m_window;
    Prompts &m_prompts;
    ShowDeviceValues m_showDeviceValues;
    // Every control of the four pages that can be in the keyboard order, with its own policy.
    std::vector<TabStop> m_tabStops;
};
