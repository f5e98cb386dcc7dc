#pragma once

#include "AdapterApi.h"
#include "RUVO.h"
#include "RomList.h"
#include "VemlinkBus.h"

#include <QObject>
#include <QStringList>

#include <cstdint>
#include <limits>
#include <optional>

class Clock;
class Prompts;
class PortDialog;
class PortLock;
class QWidget;

// The adapter object: the program's one connection to the bus adapter, its stored port
// preference and the bus primitives every device transaction is built from.
class USB : public QObject, public VemlinkBus
{
    Q_OBJECT

public:
    USB(AdapterApi &api, Prompts &prompts, Clock &clock, QObject *parent = nullptr);
    ~USB() override;

    // Public members, as the rest of the program reads them.
    RomList FoundROMs{RomRecord{}, RomRecord{}};
    RomList AlarmROMs{RomRecord{}, RomRecord{}};
    bool PrefDisplayed = false;
    std::uint16_t ROMGPIO = 0;
    std::uint16_t ROM2Wire = 0;

    // Connection variables.
    RUVO Ruvo;

    // What the last reset answered (RvTouchReset's code), NoResetYet before the first; the
    // test panel words it.
    static constexpr std::int16_t NoResetYet = std::numeric_limits<std::int16_t>::min();
    std::int16_t lastResetAnswer() const { return m_lastResetAnswer; }
    // The last search was the search button's, which lists what it found.
    bool lastSearchListed() const { return m_lastSearchListed; }

    // Connection and preference.
    bool Initialize();
    bool PollPorts();
    void OpenPref();
    // The port OpenPref takes, without asking for one: the lock on it is taken first.
    RUVO preferredPort() const;
    void SavePref();
    // A port for this run only (the recorder's --port): OpenPref takes it instead of the
    // stored preference, which stays as the window left it.
    void usePort(std::int16_t portType, std::int16_t portNum);
    void Delay(float seconds);
    // Shows the port selection dialog modally; nothing happens while one is open, or
    // when no dialog has been given (a program without windows). True when the dialog
    // connected the adapter on the port chosen.
    bool ShowPrefChoose(QWidget *owner);
    void setPortDialog(PortDialog *dialog) { m_portDialog = dialog; }
    // The lock guarding the port in use (the window's): every port change takes the new
    // port's lock first, and polling passes over ports other programs hold. Without one,
    // nothing is locked here.
    void setPortLock(PortLock *lock) { m_portLock = lock; }
    // Takes the port's lock, giving up the old one; false when another program holds it
    // (portHolder() names it).
    bool lockPort(std::int16_t portType, std::int16_t portNum);
    QString portHolder() const;
    // After PollPorts: the ports passed over, each with the program holding it.
    const QStringList &heldPorts() const { return m_heldPorts; }
    // Ends the adapter connection and closes the port selection dialog.
    void Unload();

    // Bus primitives.
    void SetSpeed(std::int16_t speed);
    std::int16_t ReadSpeed();
    void StrongPullUp();
    void SendData(std::uint8_t data) override;
    std::uint8_t SendReadData(std::uint8_t data);
    std::uint8_t ReadData() override;
    bool VemlinkReset() override;
    const RomList &SearchROM();
    const RomList &AlarmSearch();
    void SkipROM() override;
    void MatchROM(int romNumber) override;
    // Throws DeviceIndexError unless MatchROM can address this position: 0, or a position of
    // the found list. Callers check before the bus reset, so a refused number sends nothing.
    void CheckROMNumber(int romNumber) const;
    std::optional<ByteBlock> ReadROM();
    std::optional<ByteBlock> ReadROM39h();
    void ReadQ771EPROM(std::uint16_t romNum);
    // The test panel's "Search ROM": search, then list the ROMs with their bridge marks.
    void cmdSearch_Click();

    // Two- and three-wire bridge boards (ROM2Wire, ROMGPIO).
    bool Access2Wire();
    bool AccessGP2();
    bool Access3Wire();
    bool AccessGP1();
    void CLOCKHigh();
    void CLOCKLow();
    void DATAHigh();
    void DATALow();
    void GPIOHigh();
    void GPIOLow();
    void ResetHigh();
    void ResetLow();
    void Start2Wire();
    void Stop2Wire();
    void RSTHigh();
    void RSTLow();
    bool SendByte_2Wire(std::uint8_t data);
    std::uint8_t ReadByte_2Wire(std::int16_t ack);
    void SendByte_3Wire(std::uint8_t data);
    std::uint8_t ReadByte_3Wire();
    static std::uint8_t Mirror(std::uint8_t data);
    void ProgramPulse();

    AdapterApi &api() { return m_api; }
    Prompts &prompts() { return m_prompts; }
    Clock &clock() { return m_clock; }

signals:
    // A reset answered otherwise than the last one (lastResetAnswer()).
    void resetAnswerChanged();
    // A search began: the found list is being made again.
    void searchStarted();
    // The search button's search listed what it found (FoundROMs, ROMGPIO, ROM2Wire).
    void searchListed();

private:
    std::int16_t m_lastResetAnswer = NoResetYet;
    bool m_lastSearchListed = false;
    using SearchStep = std::int16_t (AdapterApi::*)(std::int32_t, std::int32_t);
    RomList runSearch(SearchStep first, SearchStep next);
    std::optional<ByteBlock> readRomWith(std::uint8_t command);
    void showMessage(const QString &text);

    AdapterApi &m_api;
    Prompts &m_prompts;
    Clock &m_clock;
    PortDialog *m_portDialog = nullptr;
    PortLock *m_portLock = nullptr;
    QStringList m_heldPorts;
    std::optional<RUVO> m_portForRun;
};
