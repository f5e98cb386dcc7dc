#pragma once

#include "GaugeReading.h"
#include "GaugeSettings.h"
#include "tarnell20header.h"

#include <QObject>
#include <QString>

#include <span>

class GaugeApi;
class VemlinkBus;
struct DeviceState;

// The fuel gauge of the chosen device: keeps the library's record between calls, configures
// the library from the device's EEPROM (mode 1) when a device is chosen and after every
// write, computes at each measurement refresh (mode 0), and carries out the writes of the
// settings dialog. Every write goes to the device and is read back before the reading
// changes. No widgets; the caller asks the user first.
class GaugeSession : public QObject
{
    Q_OBJECT

public:
    // What a write did; `message` says what went wrong, in the user's words.
    struct Outcome
    {
        bool ok = false;
        QString message;
    };
    // The levels at the present temperature, from freshly read registers.
    struct Levels
    {
        bool ok = false;
        QString message;
        int full = 0;
        int emptyB = 0;
        int charge = 0;
        int temperature = 0;
        double scale = 0.0;
        // The highest level the accumulated current register holds (mAh).
        int highestCounter = 0;
    };
    // The scale before and after learning and the full level each means at the temperature.
    struct Learned
    {
        Outcome outcome;
        double oldScale = 0.0;
        double newScale = 0.0;
        int oldFull = 0;
        int newFull = 0;
        int temperature = 0;
    };

    GaugeSession(DeviceState &state, VemlinkBus &bus, GaugeApi &library, QObject *parent = nullptr);

    // A device was chosen: its EEPROM is read and the library configured.
    void deviceChosen();
    // The refresh has read the registers; in the fastest mode it read only the measurements.
    void measured(bool fastest);

    const GaugeReading &reading() const { return m_reading; }
    bool libraryAvailable();
    // The gauge bytes of the device's EEPROM as last read; valid when eepromKnown().
    bool eepromKnown() const { return m_eepromKnown; }
    const GaugeSettings::Eeprom &eeprom() const { return m_eeprom; }
    GaugeSettings::Settings storedSettings() const;
    // The lifetime discharge counter as the library holds it (mAh).
    int accumulatedDischarge() const { return m_record.AccumulatedDischarge; }

    // Reads the EEPROM again and configures the library from it.
    Outcome reload();
    // Writes the settings into EEPROM (shadow, then copy), bytes of other features untouched.
    Outcome writeSettings(const GaugeSettings::Settings &settings);
    Levels presentLevels();
    Outcome setFull();
    Outcome setEmpty();
    Learned learn();

signals:
    void readingChanged();

private:
    bool readEepromBlock(int block);
    bool deviceAnswers();
    bool readEeprom();
    void fillImage();
    bool configure();
    bool configureFromImage();
    std::int32_t call(std::int32_t mode);
    void compute();
    Outcome computeFromDevice();
    void takeResults();
    void setStatus(GaugeReading::Status status);
    Outcome notReady() const;
    Outcome noAnswer() const;
    QString resultMessage(std::int32_t result) const;
    Outcome setLevel(std::int32_t mode);
    Outcome storeLibraryBytes(std::span<const int> addresses);
    Outcome verifyStored(const GaugeSettings::Eeprom &wanted, std::span<const int> addresses);
    Outcome compareStored(const GaugeSettings::Eeprom &wanted,
                          std::span<const int> addresses) const;
    Outcome refreshAfterWrite(Outcome outcome);
    int deviceKey() const;

    DeviceState &m_state;
    VemlinkBus &m_bus;
    GaugeApi &m_library;
    tarnell20header::TarnellRecord m_record;
    GaugeSettings::Eeprom m_eeprom{};
    bool m_eepromKnown = false;
    bool m_configured = false;
    GaugeReading m_reading;
    // The lifetime discharge the library has counted for the device `m_countedDevice`: the
    // EEPROM keeps it only in steps of 20 mAh and only when a level is set or learnt, so a
    // new configuration goes on from here rather than from the EEPROM's copy.
    bool m_counted = false;
    int m_countedDevice = 0;
};
