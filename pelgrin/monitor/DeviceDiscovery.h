#pragma once

#include <QObject>

#include <functional>

class Clock;
class DeviceSelectPage;
class PeriodicTimer;
class USB;
struct DeviceState;

// Finds the battery monitors on the bus, lists their ROM numbers on the "デバイス選択" page
// and sets the selection every later transaction uses (SelectedDevice, DeviceROMIndex).
// Choosing an entry of the page's list selects that device.
class DeviceDiscovery : public QObject
{
    Q_OBJECT

public:
    // refreshPowerOnDefaults runs at the end of every search, before the refresh timer
    // starts again; it may be empty.
    DeviceDiscovery(DeviceSelectPage &page, USB &usb, DeviceState &state, PeriodicTimer &readTimer,
                    Clock &clock, std::function<void()> refreshPowerOnDefaults = {},
                    QObject *parent = nullptr);

    // Searches the bus. ReadTimer is stopped meanwhile and runs again afterwards, whatever
    // happened; a call made while a search is under way does nothing.
    void Run();
    // The program is shutting down: no further search, and the refresh is not restarted.
    void Stop();
    // The user chose this row of the found-ROM list.
    void SelectListEntry(int row);

    // Monitors listed by the last search that saw any; at most eight.
    int listedDevices() const { return m_listedDevices; }
    bool running() const { return m_running; }

signals:
    // A search found the device to use, or the user chose one from the list.
    void deviceChosen();

private:
    void search();
    void listDevices();
    void listNoMonitor();
    void selectDevice(int device);
    void selectUnidentified();
    void reportError(const QString &action, const QString &detail);

    DeviceSelectPage &m_page;
    USB &m_usb;
    DeviceState &m_state;
    PeriodicTimer &m_readTimer;
    Clock &m_clock;
    std::function<void()> m_refreshPowerOnDefaults;
    int m_listedDevices = 0;
    bool m_running = false;
    bool m_stopped = false;
};
