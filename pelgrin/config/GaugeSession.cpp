#include "GaugeSession.h"

#include "CopyBytestoEEPROM.h"
#include "DeviceMap.h"
#include "DeviceState.h"
#include "GaugeApi.h"
#include "Read_Write.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

using namespace tarnell20header;

constexpr int Block0 = 0x20;
constexpr int Block1 = 0x30;
constexpr int BlockSize = 16;
constexpr int FirstRegisterNotRead = 0x1A;
// The counter of a charging or discharging cell may move this many register counts
// between the write and the read back.
constexpr int AccumulatedTolerance = 4;
constexpr int LargestScaleRaw = 65535;

constexpr std::array<int, 2> CounterAddresses{0x26, 0x27};
constexpr std::array<int, 4> LearnedAddresses{0x26, 0x27, 0x28, 0x29};

std::uint8_t low8(std::int32_t value)
{
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFFu);
}

int signedWord(std::int32_t high, std::int32_t low)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low8(high) << 8 | low8(low)));
}

std::size_t eepromIndex(int address)
{
    return static_cast<std::size_t>(address - GaugeSettings::FirstAddress);
}

QString hexByte(int value)
{
    return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0')) +
           QLatin1Char('h');
}

} // namespace

GaugeSession::GaugeSession(DeviceState &state, VemlinkBus &bus, GaugeApi &library, QObject *parent)
    : QObject(parent), m_state(state), m_bus(bus), m_library(library)
{
}

bool GaugeSession::libraryAvailable()
{
    if (m_library.ensureLoaded())
        return true;
    m_reading = GaugeReading{};
    m_reading.status = GaugeReading::Status::NoLibrary;
    m_reading.libraryError = m_library.loadError().toStdString();
    return false;
}

GaugeSettings::Settings GaugeSession::storedSettings() const
{
    return GaugeSettings::Decode(m_eeprom);
}

void GaugeSession::deviceChosen()
{
    m_configured = false;
    m_eepromKnown = false;
    m_reading = GaugeReading{};
    if (libraryAvailable()) {
        if (!deviceAnswers() || !readEeprom())
            setStatus(GaugeReading::Status::NoDevice);
        else if (configure())
            compute();
    }
    emit readingChanged();
}

void GaugeSession::measured(bool fastest)
{
    if (!libraryAvailable() || !m_eepromKnown) {
        emit readingChanged();
        return;
    }
    if (m_reading.status == GaugeReading::Status::NotConfigured) {
        emit readingChanged();
        return;
    }
    if (fastest) {
        // Only the measurement registers were read: the gauge waits for a full refresh.
        setStatus(GaugeReading::Status::NotRefreshed);
        emit readingChanged();
        return;
    }
    fillImage();
    // A configuration refused for the voltage is tried again with the next measurement.
    if (m_configured || configureFromImage())
        compute();
    emit readingChanged();
}

GaugeSession::Outcome GaugeSession::reload()
{
    if (!libraryAvailable())
        return notReady();
    return refreshAfterWrite(readEeprom() ? Outcome{true, {}} : noAnswer());
}

GaugeSession::Outcome GaugeSession::writeSettings(const GaugeSettings::Settings &settings)
{
    if (!libraryAvailable() || !m_eepromKnown)
        return notReady();
    const GaugeSettings::Encoding encoding = GaugeSettings::Encode(settings, m_eeprom);
    if (encoding.error)
        return {false, tr("この設定は EEPROM に入りません。何も書き込んでいません。")};
    for (const int address : GaugeSettings::Block0Addresses)
        m_state.WriteBuffer(address) = encoding.bytes.at(eepromIndex(address));
    for (const int address : GaugeSettings::Block1Addresses)
        m_state.WriteBuffer(address) = encoding.bytes.at(eepromIndex(address));
    // The shadow bytes first, in the runs the settings occupy, then the copy of those bytes.
    using Read_Write::WriteMemory;
    const bool shadowWritten =
        WriteMemory(m_state, m_bus, 0x20, 6) && WriteMemory(m_state, m_bus, 0x28, 8) &&
        WriteMemory(m_state, m_bus, 0x32, 1) && WriteMemory(m_state, m_bus, 0x37, 9);
    if (!shadowWritten)
        return refreshAfterWrite(noAnswer());
    CopyBytestoEEPROM(m_state, m_bus, Block0, GaugeSettings::Block0Addresses,
                      CopyPolicy::Continue());
    CopyBytestoEEPROM(m_state, m_bus, Block1, GaugeSettings::Block1Addresses,
                      CopyPolicy::Continue());
    Outcome outcome = verifyStored(encoding.bytes, GaugeSettings::Block0Addresses);
    if (outcome.ok)
        outcome = compareStored(encoding.bytes, GaugeSettings::Block1Addresses);
    return refreshAfterWrite(outcome);
}

GaugeSession::Levels GaugeSession::presentLevels()
{
    Levels levels;
    if (!libraryAvailable() || !m_configured) {
        levels.message = notReady().message;
        return levels;
    }
    const Outcome fresh = computeFromDevice();
    emit readingChanged();
    if (!fresh.ok) {
        levels.message = fresh.message;
        return levels;
    }
    levels.ok = true;
    levels.full = m_reading.levelA;
    levels.emptyB = GaugeSettings::LevelAt(
        storedSettings().emptyB,
        static_cast<std::int16_t>(signedWord(m_record.Device.at(0x18), m_record.Device.at(0x19))));
    levels.charge = m_reading.charge;
    levels.temperature = m_reading.temperature;
    levels.scale = m_record.Scale;
    levels.highestCounter = GaugeSettings::HighestCounterLevel(m_eeprom);
    return levels;
}

GaugeSession::Outcome GaugeSession::setFull()
{
    return setLevel(ModeSetFull);
}

GaugeSession::Outcome GaugeSession::setEmpty()
{
    return setLevel(ModeSetEmpty);
}

GaugeSession::Learned GaugeSession::learn()
{
    Learned learned;
    if (!libraryAvailable() || !m_configured) {
        learned.outcome = notReady();
        return learned;
    }
    learned.outcome = computeFromDevice();
    if (!learned.outcome.ok)
        return learned;
    learned.oldScale = m_record.Scale;
    learned.oldFull = m_reading.levelA;
    learned.temperature = m_reading.temperature;
    const std::int32_t result = call(ModeLearn);
    const double scaleRaw = std::trunc(static_cast<double>(m_record.Scale) * 4096.0);
    if (result != ResultDone) {
        learned.outcome = {false, resultMessage(result)};
    } else if (!(scaleRaw >= 1.0 && scaleRaw <= LargestScaleRaw)) {
        learned.outcome = {false, tr("学習した倍率 %1 は保存できる範囲（%2〜%3）の外です。"
                                     "何も書き込んでいません。空から満充電まで充電した直後に"
                                     "学習してください。")
                                      .arg(m_record.Scale, 0, 'f', 4)
                                      .arg(1.0 / 4096.0, 0, 'f', 4)
                                      .arg(LargestScaleRaw / 4096.0, 0, 'f', 4)};
    } else {
        learned.outcome = storeLibraryBytes(LearnedAddresses);
    }
    // The library's tables follow the device again, whatever was stored; the new scale is
    // the one read back, as 4096ths.
    learned.outcome = refreshAfterWrite(learned.outcome);
    learned.newScale = storedSettings().scale();
    learned.newFull = m_reading.levelA;
    return learned;
}

// --- reading the device -----------------------------------------------------------------

bool GaugeSession::readEepromBlock(int block)
{
    using namespace Read_Write;
    // The shadow may hold changes not yet stored; it is put back as it was.
    if (!ReadMemory(m_state, m_bus, block, BlockSize))
        return false;
    std::array<std::uint8_t, BlockSize> shadow{};
    for (int j = 0; j < BlockSize; ++j)
        shadow.at(static_cast<std::size_t>(j)) = m_state.ReadBuffer(block + j);
    const bool read =
        RecallEEPROM(m_state, m_bus, block) && ReadMemory(m_state, m_bus, block, BlockSize);
    if (read) {
        for (int j = 0; j < BlockSize; ++j)
            m_eeprom.at(eepromIndex(block + j)) = m_state.ReadBuffer(block + j);
    }
    for (int j = 0; j < BlockSize; ++j)
        m_state.WriteBuffer(block + j) = shadow.at(static_cast<std::size_t>(j));
    return WriteMemory(m_state, m_bus, block, BlockSize) && read;
}

bool GaugeSession::deviceAnswers()
{
    // A bus without the monitor reads all ones; its "EEPROM" must not configure anything.
    return Read_Write::ReadAllRegisters(m_state, m_bus) &&
           (m_state.RegEEPROM != DeviceMap::NoDeviceByte ||
            m_state.SelectedDevice == DeviceMap::UnidentifiedDevice);
}

bool GaugeSession::readEeprom()
{
    m_eepromKnown = readEepromBlock(Block0) && readEepromBlock(Block1);
    return m_eepromKnown;
}

void GaugeSession::fillImage()
{
    for (int a = 0; a < FirstRegisterNotRead; ++a)
        m_record.Device.at(static_cast<std::size_t>(a)) = m_state.ReadBuffer(a);
    for (int a = FirstRegisterNotRead; a < GaugeSettings::FirstAddress; ++a)
        m_record.Device.at(static_cast<std::size_t>(a)) = 0;
    for (int a = GaugeSettings::FirstAddress; a < DeviceBytes; ++a)
        m_record.Device.at(static_cast<std::size_t>(a)) = m_eeprom.at(eepromIndex(a));
}

bool GaugeSession::configure()
{
    m_configured = false;
    if (!GaugeSettings::IsConfigured(storedSettings())) {
        m_reading.hasValues = false;
        setStatus(GaugeReading::Status::NotConfigured);
        return false;
    }
    if (!Read_Write::ReadAllRegisters(m_state, m_bus)) {
        setStatus(GaugeReading::Status::NoDevice);
        return false;
    }
    fillImage();
    return configureFromImage();
}

bool GaugeSession::configureFromImage()
{
    if (!GaugeSettings::IsConfigured(storedSettings()))
        return false;
    const std::int32_t counted = m_record.AccumulatedDischarge;
    const std::int32_t result = call(ModeConfigure);
    m_configured = result == ResultDone;
    if (m_configured && m_counted && m_countedDevice == deviceKey())
        m_record.AccumulatedDischarge = std::max(m_record.AccumulatedDischarge, counted);
    if (!m_configured)
        setStatus(result == ResultNoVoltage ? GaugeReading::Status::NoVoltage
                                            : GaugeReading::Status::Refused);
    return m_configured;
}

std::int32_t GaugeSession::call(std::int32_t mode)
{
    m_record.Mode = mode;
    return m_library.Tarnell(m_record);
}

void GaugeSession::compute()
{
    const std::int32_t result = call(ModeCompute);
    if (result == ResultDone) {
        takeResults();
        return;
    }
    setStatus(result == ResultNoVoltage ? GaugeReading::Status::NoVoltage
                                        : GaugeReading::Status::Refused);
}

GaugeSession::Outcome GaugeSession::computeFromDevice()
{
    if (!Read_Write::ReadAllRegisters(m_state, m_bus))
        return noAnswer();
    fillImage();
    compute();
    if (m_reading.status != GaugeReading::Status::Live)
        return {false,
                resultMessage(m_reading.status == GaugeReading::Status::NoVoltage ? ResultNoVoltage
                                                                                  : ResultRefused)};
    return {true, {}};
}

void GaugeSession::takeResults()
{
    const auto &d = m_record.Device;
    m_reading.status = GaugeReading::Status::Live;
    m_reading.hasValues = true;
    m_reading.stale = false;
    m_reading.percentB = m_record.PercentB;
    m_reading.percentC = m_record.PercentC;
    m_reading.remainingB = m_record.RemainingB;
    m_reading.remainingC = m_record.RemainingC;
    m_reading.energyB = m_record.EnergyB;
    m_reading.energyC = m_record.EnergyC;
    m_reading.accumulatedDischarge = m_record.AccumulatedDischarge;
    m_counted = true;
    m_countedDevice = deviceKey();
    m_reading.charge = signedWord(d.at(0x13), d.at(0x14));
    m_reading.levelA = low8(d.at(0x15)) * 256 + low8(d.at(0x16));
    m_reading.levelC = d.at(0x12);
    m_reading.temperature = static_cast<std::int8_t>(low8(d.at(0x18)));
    m_reading.currentMa = m_state.MeasuredCurrent * 1000.0;
    m_reading.voltage = m_state.MeasuredVoltage;
}

int GaugeSession::deviceKey() const
{
    // The chosen monitor and its place in the list of found ROMs.
    const int selected = m_state.SelectedDevice;
    const int rom = selected >= 1 && selected <= 8 ? m_state.DeviceROMIndex(selected) : 0;
    return selected * 65536 + rom;
}

void GaugeSession::setStatus(GaugeReading::Status status)
{
    m_reading.status = status;
    m_reading.stale = m_reading.hasValues;
}

// --- writing ----------------------------------------------------------------------------

GaugeSession::Outcome GaugeSession::notReady() const
{
    if (m_reading.status == GaugeReading::Status::NoLibrary)
        return {false, tr("残量計ライブラリ tarnell2_1 を読み込めないため、実行できません。")};
    if (!m_eepromKnown)
        return {false, tr("KR-7400の EEPROM を読めないため、実行できません。")};
    return {false, tr("残量計が設定されていないため、実行できません。"
                      "先に満充電レベルと空レベルを書き込んでください。")};
}

GaugeSession::Outcome GaugeSession::noAnswer() const
{
    return {false, tr("KR-7400が応答しません。接続を確かめてください。")};
}

QString GaugeSession::resultMessage(std::int32_t result) const
{
    if (result == ResultNoVoltage)
        return tr("電圧が範囲外です（電圧レジスタの最上位ビットが立っています）。"
                  "何も書き込んでいません。");
    return tr("残量計ライブラリが計算を断りました。何も書き込んでいません。");
}

GaugeSession::Outcome GaugeSession::setLevel(std::int32_t mode)
{
    if (!libraryAvailable() || !m_configured)
        return notReady();
    Outcome outcome = computeFromDevice();
    if (!outcome.ok)
        return outcome;
    // The level goes into a signed 16-bit register: a level beyond it would wrap.
    const int level =
        mode == ModeSetFull
            ? m_reading.levelA
            : GaugeSettings::LevelAt(storedSettings().emptyB,
                                     static_cast<std::int16_t>(signedWord(
                                         m_record.Device.at(0x18), m_record.Device.at(0x19))));
    const int highest = GaugeSettings::HighestCounterLevel(m_eeprom);
    if (level > highest)
        return {false, tr("レベル %1 mAh は積算電流レジスタに入りません（%2 mAh まで）。"
                          "何も書き込んでいません。")
                           .arg(level)
                           .arg(highest)};
    call(mode);
    const std::uint8_t high = low8(m_record.Device.at(0x10));
    const std::uint8_t low = low8(m_record.Device.at(0x11));
    m_state.WriteBuffer(0x10) = high;
    m_state.WriteBuffer(0x11) = low;
    if (!Read_Write::WriteMemory(m_state, m_bus, 0x10, 2) ||
        !Read_Write::ReadMemory(m_state, m_bus, 0x10, 2))
        return refreshAfterWrite(noAnswer());
    const int written = signedWord(high, low);
    const int readBack = signedWord(m_state.ReadBuffer(0x10), m_state.ReadBuffer(0x11));
    if (std::abs(readBack - written) > AccumulatedTolerance)
        return refreshAfterWrite(
            {false, tr("積算電流レジスタに %1 を書きましたが、%2 が読み返されました。")
                        .arg(written)
                        .arg(readBack)});
    return refreshAfterWrite(storeLibraryBytes(CounterAddresses));
}

GaugeSession::Outcome GaugeSession::storeLibraryBytes(std::span<const int> addresses)
{
    GaugeSettings::Eeprom wanted = m_eeprom;
    for (const int address : addresses) {
        const std::uint8_t value = low8(m_record.Device.at(static_cast<std::size_t>(address)));
        m_state.WriteBuffer(address) = value;
        wanted.at(eepromIndex(address)) = value;
    }
    if (!Read_Write::WriteMemory(m_state, m_bus, addresses.front(),
                                 static_cast<int>(addresses.size())))
        return noAnswer();
    CopyBytestoEEPROM(m_state, m_bus, Block0, addresses, CopyPolicy::Continue());
    return verifyStored(wanted, addresses);
}

GaugeSession::Outcome GaugeSession::verifyStored(const GaugeSettings::Eeprom &wanted,
                                                 std::span<const int> addresses)
{
    if (!readEeprom())
        return {false, tr("書き込んだ値を読み返せません。KR-7400が応答しません。")};
    return compareStored(wanted, addresses);
}

GaugeSession::Outcome GaugeSession::compareStored(const GaugeSettings::Eeprom &wanted,
                                                  std::span<const int> addresses) const
{
    for (const int address : addresses) {
        const int want = wanted.at(eepromIndex(address));
        const int got = m_eeprom.at(eepromIndex(address));
        if (want != got)
            return {false, tr("EEPROM のアドレス %1 に %2 を書きましたが、%3 が読み返されました。"
                              "EEPROM がロックされていないか確かめてください。")
                               .arg(hexByte(address), hexByte(want), hexByte(got))};
    }
    return {true, {}};
}

GaugeSession::Outcome GaugeSession::refreshAfterWrite(Outcome outcome)
{
    // The readouts change only from what the device gives back.
    if (m_eepromKnown || readEeprom()) {
        if (configure())
            compute();
    } else {
        m_configured = false;
        setStatus(GaugeReading::Status::NoDevice);
    }
    emit readingChanged();
    return outcome;
}
