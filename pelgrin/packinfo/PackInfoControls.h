#pragma once

#include "PackInfo.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class Prompts;
class QTabWidget;
class QWidget;

// The pack information of the "電池情報" tab: its controls on the four pages of PackInfoTab,
// found by name under the main window; the three buttons below the pages; the keyboard
// order of the pages. Nothing here talks to the device.
class PackInfoControls : public QObject
{
    Q_OBJECT

public:
    // Shows the sense resistor value and the power-on selectors as the device last reported
    // them (the defaults take those).
    using ShowDeviceValues = std::function<void()>;

    // Throws std::logic_error when the window lacks one of the controls.
    PackInfoControls(QWidget &window, Prompts &prompts, ShowDeviceValues showDeviceValues);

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

    // The names of the controls a page puts in the keyboard order, in that order.
    static QStringList TabOrder(int page);

signals:
    // The page "デバイス設定" was selected: its power-on defaults are to be read and shown
    // before the keyboard order is set.
    void deviceSetupSelected();

private:
    struct TabStop
    {
        QPointer<QWidget> control;
        Qt::FocusPolicy policy;
    };

    QWidget &control(PackInfo::Field field) const;
    void connectButton(QWidget &window, const char *name, void (PackInfoControls::*click)());

    QWidget &m_window;
    Prompts &m_prompts;
    ShowDeviceValues m_showDeviceValues;
    QTabWidget *m_packInfoTab = nullptr;
    std::array<QPointer<QWidget>, PackInfo::FieldCount> m_controls;
    std::vector<TabStop> m_tabStops;
};
