#include "DeviceDiscovery.h"

#include "Clock.h"
#include "DeviceMap.h"
#include "DeviceSelectPage.h"
#include "DeviceState.h"
#include "PeriodicTimer.h"
#include "Prompts.h"
#include "RomList.h"
#include "USB.h"
#include "WaitCursor.h"

#include <algorithm>
#include <exception>

namespace {

const char *const kChooseHeading =
    QT_TRANSLATE_NOOP("DeviceDiscovery", "デバイスを選択してください");
const char *const kUnidentified = QT_TRANSLATE_NOOP("DeviceDiscovery", "不明のネット・アドレス");
const char *const kNoMonitor = QT_TRANSLATE_NOOP("DeviceDiscovery", "KR-7400が見つかりません。");
const QString kAllOnesText = QStringLiteral("0000000000000000");

// Stops the refresh for the length of a search and starts it again on every way out,
// unless the program is shutting down.
class RefreshPause
{
public:
    RefreshPause(PeriodicTimer &timer, bool &running, const bool &stopped)
        : m_timer(timer), m_running(running), m_stopped(stopped)
    {
        m_running = true;
        m_timer.stop();
    }
    ~RefreshPause()
    {
        if (!m_stopped)
            m_timer.start();
        m_running = false;
    }
    RefreshPause(const RefreshPause &) = delete;
    RefreshPause &operator=(const RefreshPause &) = delete;

private:
    PeriodicTimer &m_timer;
    bool &m_running;
    const bool &m_stopped;
};

} // namespace

DeviceDiscovery::DeviceDiscovery(DeviceSelectPage &page, USB &usb, DeviceState &state,
                                 PeriodicTimer &readTimer, Clock &clock,
                                 std::function<void()> refreshPowerOnDefaults, QObject *parent)
    : QObject(parent), m_page(page), m_usb(usb), m_state(state), m_readTimer(readTimer),
      m_clock(clock), m_refreshPowerOnDefaults(std::move(refreshPowerOnDefaults))
{
    connect(&m_page, &DeviceSelectPage::foundROMChosen, this, &DeviceDiscovery::SelectListEntry);
}

void DeviceDiscovery::Run()
{
    // The event pumping below could deliver a second click on the search button.
    if (m_running || m_stopped)
        return;
    // The refresh stays stopped until any message is answered: otherwise every tick while
    // the box is open would search again and open another box.
    const RefreshPause pause(m_readTimer, m_running, m_stopped);
    QString failure;
    {
        const WaitCursor wait;
        try {
            search();
            if (m_refreshPowerOnDefaults && !m_stopped)
                m_refreshPowerOnDefaults();
            if (!m_stopped)
                emit deviceChosen();
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
    }
    if (!failure.isEmpty())
        reportError(tr("KR-7400のネット・アドレスを探せませんでした。"), failure);
}

void DeviceDiscovery::Stop()
{
    m_stopped = true;
}

void DeviceDiscovery::search()
{
    m_page.clearFoundROMs();
    m_listedDevices = 0;
    m_clock.processEvents();
    // The window may have been closed while events ran.
    if (m_stopped)
        return;
    // Without a presence pulse the last selection stays whole: its table still points at
    // the ROM it chose, so the device is addressed again as soon as it answers.
    if (!m_usb.VemlinkReset())
        return;
    m_state.DeviceROMIndex.fill(0);
    m_usb.SearchROM();
    m_state.SelectedDevice = DeviceMap::SkipROMDevice;
    // The label would otherwise name a ROM that is no longer addressed.
    m_page.setSelectedDeviceText({});
    if (!FoundAnything(m_usb.FoundROMs))
        return;
    listDevices();
}

void DeviceDiscovery::listDevices()
{
    m_page.addFoundROM(tr(kChooseHeading));
    const RomList &found = m_usb.FoundROMs;
    int count = 0;
    for (const std::uint16_t position : MonitorPositions(found)) {
        ++count;
        m_state.DeviceROMIndex(count) = position;
        const QString text = RomText(found.at(position));
        m_page.addFoundROM(text);
        if (count == 1)
            m_page.setSelectedDeviceText(text);
        m_state.SelectedDevice = DeviceMap::FirstDevice;
    }
    m_page.addFoundROM(tr(kUnidentified));
    if (count == 0) {
        listNoMonitor();
        return;
    }
    m_listedDevices = count;
    m_page.highlightFoundROM(1);
}

void DeviceDiscovery::listNoMonitor()
{
    // Nothing here names a monitor, so nothing can be chosen: transactions stay on Skip ROM.
    m_page.clearFoundROMs();
    m_page.addFoundROM(tr(kNoMonitor), false);
    m_page.addFoundROM(tr(kUnidentified), false);
    m_page.setSelectedDeviceText({});
    m_state.SelectedDevice = DeviceMap::SkipROMDevice;
}

void DeviceDiscovery::SelectListEntry(int row)
{
    if (m_running || m_listedDevices == 0)
        return;
    const int unidentifiedRow = m_listedDevices + 1;
    if (row < 0 || row > unidentifiedRow)
        return;
    if (row == unidentifiedRow)
        selectUnidentified();
    else
        selectDevice(std::max(row, static_cast<int>(DeviceMap::FirstDevice)));
}

void DeviceDiscovery::selectDevice(int device)
{
    const std::uint16_t position = m_state.DeviceROMIndex(device);
    const RomList &found = m_usb.FoundROMs;
    // The found list may have been searched again since this page was filled; a row must
    // never address a device other than the one it shows.
    const QString listed = m_page.foundROMText(device);
    if (position == 0 || position >= found.size() || RomText(found.at(position)) != listed) {
        m_page.highlightFoundROM(-1);
        reportError(tr("選択したKR-7400は見つかりません。"),
                    tr("「KR-7400のネット・アドレス探す」をクリックして、"
                       "もう一度探してください。"));
        return;
    }
    m_state.SelectedDevice = static_cast<std::int16_t>(device);
    m_page.setSelectedDeviceText(listed);
    m_page.highlightFoundROM(device);
    emit deviceChosen();
}

void DeviceDiscovery::selectUnidentified()
{
    m_state.SelectedDevice = DeviceMap::UnidentifiedDevice;
    m_page.setSelectedDeviceText(kAllOnesText);
    emit deviceChosen();
}

void DeviceDiscovery::reportError(const QString &action, const QString &detail)
{
    m_usb.prompts().message(m_page.window(), action + QStringLiteral("\r\n") + detail, {},
                            Prompts::Icon::Warning);
}
