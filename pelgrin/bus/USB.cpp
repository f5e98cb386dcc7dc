#include "USB.h"

#include "Bridge.h"
#include "Clock.h"
#include "DeviceIndexError.h"
#include "PortDialog.h"
#include "PortLock.h"
#include "Prompts.h"
#include "SettingsStore.h"

#include <QRegularExpression>

#include <string>

namespace {

constexpr std::int32_t kState = 0;
constexpr int kMaxSearchRecords = 101;
constexpr std::int16_t kDefaultPortNum = 1;
constexpr std::int16_t kDefaultPortType = 5;

const QString kPortSettingsSection = QStringLiteral("Serial");

// A stored value counts only when it is a decimal integer that fits 16 bits; anything
// else falls back to the default and the port dialog lets the user correct it.
std::int16_t storedPortValue(const QString &text, std::int16_t fallback)
{
    static const QRegularExpression decimal(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (!decimal.match(text).hasMatch())
        return fallback;
    bool ok = false;
    const short value = text.trimmed().toShort(&ok);
    return ok ? value : fallback;
}

} // namespace

USB::USB(AdapterApi &api, Prompts &prompts, Clock &clock, QObject *parent)
    : QObject(parent), m_api(api), m_prompts(prompts), m_clock(clock)
{
}

USB::~USB() = default;

void USB::showMessage(const QString &text)
{
    m_prompts.message(nullptr, text);
}

bool USB::Initialize()
{
    bool result = false;
    ROMGPIO = 0;
    ROM2Wire = 0;
    if (!m_api.ensureLoaded()) {
        showMessage(tr("バス・アダプタのライブラリ %1 を読み込めません。\r\n%2")
                        .arg(m_api.libraryName(), m_api.loadError()));
        return false;
    }
    OpenPref();
    m_api.RvSetup(Ruvo.handle);
    Delay(2.0f);
    Ruvo.handle = m_api.RvExtendedStartSession(Ruvo.PortNum, Ruvo.PortType, 0);
    Delay(2.0f);
    const std::int16_t r = m_api.RvSetup(Ruvo.handle);
    if (r == 1) {
        result = true;
        cmdSearch_Click();
    } else if (r == 2) {
        showMessage(tr("Vemlinkネットーワークはショートしているようです。"));
    } else if (r <= 4) {
        m_api.RvEndSession(Ruvo.handle);
        showMessage(tr("Vemlink接続を確立できません。"));
        // The dialog's own Initialize connects the port it chose.
        result = !PrefDisplayed && ShowPrefChoose(nullptr);
    }
    return result;
}

bool USB::lockPort(std::int16_t portType, std::int16_t portNum)
{
    return m_portLock == nullptr || m_portLock->acquire(portType, portNum);
}

QString USB::portHolder() const
{
    return m_portLock == nullptr ? QString() : m_portLock->holder();
}

bool USB::PollPorts()
{
    m_api.RvEndSession(Ruvo.handle);
    m_heldPorts.clear();
    for (std::int16_t type = 5; type <= 6; ++type) {
        for (std::int16_t num = 0; num <= 15; ++num) {
            // Another program's bus is never opened, not even to look.
            if (!lockPort(type, num)) {
                m_heldPorts << tr("%1 (%2)").arg(PortLock::portName(type, num), portHolder());
                continue;
            }
            Ruvo.PortType = type;
            Ruvo.PortNum = num;
            Ruvo.handle = m_api.RvExtendedStartSession(num, type, 0);
            if (m_api.RvSetup(Ruvo.handle) == 1)
                return true;
            m_api.RvEndSession(Ruvo.handle);
            m_clock.processEvents();
        }
    }
    if (m_portLock)
        m_portLock->release();
    // The loops' end values: no valid port.
    Ruvo.PortNum = 16;
    Ruvo.PortType = 7;
    return false;
}

void USB::usePort(std::int16_t portType, std::int16_t portNum)
{
    RUVO port;
    port.PortType = portType;
    port.PortNum = portNum;
    m_portForRun = port;
}

RUVO USB::preferredPort() const
{
    if (m_portForRun)
        return *m_portForRun;
    auto store = OpenSettingsStore(QStringLiteral("USB"));
    store->beginGroup(kPortSettingsSection);
    RUVO port;
    port.PortNum = storedPortValue(
        store->value(QStringLiteral("PortNum"), QStringLiteral("1")).toString(), kDefaultPortNum);
    port.PortType = storedPortValue(
        store->value(QStringLiteral("PortType"), QStringLiteral("5")).toString(), kDefaultPortType);
    store->endGroup();
    return port;
}

void USB::OpenPref()
{
    const RUVO port = preferredPort();
    Ruvo.PortNum = port.PortNum;
    Ruvo.PortType = port.PortType;
    if ((Ruvo.PortNum == 0 || Ruvo.PortType == 0) && !PrefDisplayed)
        ShowPrefChoose(nullptr);
}

void USB::SavePref()
{
    auto store = OpenSettingsStore(QStringLiteral("USB"));
    store->beginGroup(kPortSettingsSection);
    store->setValue(QStringLiteral("PortNum"), QString::number(Ruvo.PortNum));
    store->setValue(QStringLiteral("PortType"), QString::number(Ruvo.PortType));
    store->endGroup();
    store->sync();
}

void USB::Delay(float seconds)
{
    ::Delay(m_clock, seconds);
}

bool USB::ShowPrefChoose(QWidget *owner)
{
    if (PrefDisplayed || m_portDialog == nullptr)
        return false;
    return m_portDialog->run(owner);
}

void USB::Unload()
{
    if (m_api.ensureLoaded())
        m_api.RvEndSession(Ruvo.handle);
    if (m_portDialog)
        m_portDialog->close();
}

void USB::SetSpeed(std::int16_t speed)
{
    m_api.RvVemlinkCom(Ruvo.handle, 0, speed);
}

std::int16_t USB::ReadSpeed()
{
    return m_api.RvVemlinkCom(Ruvo.handle, 1, 0);
}

void USB::StrongPullUp()
{
    m_api.RvVemlinkLevel(Ruvo.handle, 0, 2, 2);
}

void USB::SendData(std::uint8_t data)
{
    m_api.RvTouchByte(Ruvo.handle, data);
}

std::uint8_t USB::SendReadData(std::uint8_t data)
{
    return static_cast<std::uint8_t>(m_api.RvTouchByte(Ruvo.handle, data) & 0xFF);
}

std::uint8_t USB::ReadData()
{
    return static_cast<std::uint8_t>(m_api.RvTouchByte(Ruvo.handle, 0xFF) & 0xFF);
}

bool USB::VemlinkReset()
{
    const std::int16_t r = m_api.RvTouchReset(Ruvo.handle);
    // Every transaction starts with a reset, up to a thousand a second in the fastest
    // recording: the panel hears only of a result that differs from the last one.
    if (r != m_lastResetAnswer) {
        m_lastResetAnswer = r;
        emit resetAnswerChanged();
    }
    return r == 1 || r == 2;
}

RomList USB::runSearch(SearchStep first, SearchStep next)
{
    m_lastSearchListed = false;
    emit searchStarted();
    RomList found{RomRecord{}};
    for (int k = 0; k < kMaxSearchRecords; ++k) {
        const std::int16_t r = (m_api.*(k == 0 ? first : next))(Ruvo.handle, kState);
        if (r == 0)
            break;
        std::array<std::int16_t, 8> buffer{};
        m_api.RvRom(Ruvo.handle, kState, buffer);
        RomRecord record{};
        for (std::size_t j = 0; j < record.size(); ++j)
            record[j] = static_cast<std::uint16_t>(buffer[j] & 0xFF);
        found.push_back(record);
    }
    if (found.size() == 1)
        found.push_back(RomRecord{});
    return found;
}

const RomList &USB::SearchROM()
{
    FoundROMs = runSearch(&AdapterApi::RvFirst, &AdapterApi::RvNext);
    if (FoundAnything(FoundROMs)) {
        for (std::size_t i = 1; i < FoundROMs.size(); ++i) {
            const auto family = FoundROMs.at(i).at(0);
            if (family == 0x12 || family == 0x92)
                ReadQ771EPROM(static_cast<std::uint16_t>(i));
        }
    }
    return FoundROMs;
}

const RomList &USB::AlarmSearch()
{
    AlarmROMs = runSearch(&AdapterApi::RvFirstAlarm, &AdapterApi::RvNextAlarm);
    return AlarmROMs;
}

void USB::SkipROM()
{
    m_api.RvTouchByte(Ruvo.handle, 0xCC);
}

void USB::CheckROMNumber(int romNumber) const
{
    // A position outside the found list (a list searched again since the caller took the
    // position) must never address some other device.
    if (romNumber != 0 &&
        (romNumber < 1 || static_cast<std::size_t>(romNumber) >= FoundROMs.size()))
        throw DeviceIndexError(
            tr("選択されたデバイスの位置 %1 は、見つかったデバイスの一覧にありません。")
                .arg(romNumber)
                .toStdString());
}

void USB::MatchROM(int romNumber)
{
    CheckROMNumber(romNumber);
    std::array<std::int16_t, 8> buffer{};
    if (romNumber == 0) {
        buffer.fill(0xFF);
    } else {
        const RomRecord &rom = FoundROMs.at(static_cast<std::size_t>(romNumber));
        for (std::size_t j = 0; j < buffer.size(); ++j)
            buffer[j] = static_cast<std::int16_t>(rom[j]);
    }
    if (m_api.RvRom(Ruvo.handle, kState, buffer) == 1)
        m_api.RvAccess(Ruvo.handle, kState);
}

std::optional<ByteBlock> USB::readRomWith(std::uint8_t command)
{
    if (!VemlinkReset())
        return std::nullopt;
    m_api.RvTouchByte(Ruvo.handle, command);
    ByteBlock block{};
    for (auto &byte : block)
        byte = static_cast<std::uint8_t>(m_api.RvTouchByte(Ruvo.handle, 0xFF) & 0xFF);
    return block;
}

std::optional<ByteBlock> USB::ReadROM()
{
    return readRomWith(0x33);
}

std::optional<ByteBlock> USB::ReadROM39h()
{
    return readRomWith(0x39);
}

void USB::ReadQ771EPROM(std::uint16_t romNum)
{
    if (!VemlinkReset())
        return;
    MatchROM(romNum);
    SendData(0xF0);
    SendData(0x00);
    SendData(0x00);
    QByteArray data;
    for (int i = 0; i < 8; ++i)
        data.append(static_cast<char>(ReadData()));
    if (data == QByteArrayLiteral("MK5830SD"))
        ROM2Wire = romNum;
    else if (data == QByteArrayLiteral("MK58303W"))
        ROMGPIO = romNum;
    VemlinkReset();
}

void USB::cmdSearch_Click()
{
    SearchROM();
    m_lastSearchListed = true;
    emit searchListed();
}

bool USB::Access2Wire()
{
    CheckROMNumber(ROM2Wire);
    return Bridge::Access2Wire(*this, ROM2Wire);
}

bool USB::AccessGP2()
{
    CheckROMNumber(ROM2Wire);
    return Bridge::AccessGP2(*this, ROM2Wire);
}

bool USB::Access3Wire()
{
    CheckROMNumber(ROMGPIO);
    return Bridge::Access3Wire(*this, ROMGPIO);
}

bool USB::AccessGP1()
{
    CheckROMNumber(ROMGPIO);
    return Bridge::AccessGP1(*this, ROMGPIO);
}

void USB::CLOCKHigh()
{
    Bridge::CLOCKHigh(*this);
}

void USB::CLOCKLow()
{
    Bridge::CLOCKLow(*this);
}

void USB::DATAHigh()
{
    Bridge::DATAHigh(*this);
}

void USB::DATALow()
{
    Bridge::DATALow(*this);
}

void USB::GPIOHigh()
{
    Bridge::GPIOHigh(*this);
}

void USB::GPIOLow()
{
    Bridge::GPIOLow(*this);
}

void USB::ResetHigh()
{
    Bridge::ResetHigh(*this);
}

void USB::ResetLow()
{
    Bridge::ResetLow(*this);
}

void USB::Start2Wire()
{
    Bridge::Start2Wire(*this);
}

void USB::Stop2Wire()
{
    Bridge::Stop2Wire(*this);
}

void USB::RSTHigh()
{
    Bridge::RSTHigh(*this, ROM2Wire);
}

void USB::RSTLow()
{
    Bridge::RSTLow(*this, ROM2Wire);
}

bool USB::SendByte_2Wire(std::uint8_t data)
{
    return Bridge::SendByte_2Wire(*this, data);
}

std::uint8_t USB::ReadByte_2Wire(std::int16_t ack)
{
    return Bridge::ReadByte_2Wire(*this, ack);
}

void USB::SendByte_3Wire(std::uint8_t data)
{
    Bridge::SendByte_3Wire(*this, data);
}

std::uint8_t USB::ReadByte_3Wire()
{
    return Bridge::ReadByte_3Wire(*this);
}

std::uint8_t USB::Mirror(std::uint8_t data)
{
    return Bridge::Mirror(data);
}

void USB::ProgramPulse()
{
    m_api.RvProgramPulse(Ruvo.handle);
}
