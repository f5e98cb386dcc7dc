#pragma once

#include "ColumnMapping.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The quantities of a Battery Data Format table that a recording holds, with their preferred
// labels ("Voltage / V") and the machine-readable names some tools write instead
// ("voltage_volt"). Units are fixed: a label naming a quantity with another unit is refused.
namespace BdfColumns {

enum class Quantity
{
    TestTime,
    UnixTime,
    Voltage,
    Current,
    CycleCount,
    StepCount,
    AmbientTemperature,
    ChargingCapacity,
    DischargingCapacity,
    NetCapacity,
    ChargingEnergy,
    DischargingEnergy
};
constexpr std::size_t Count = 12;

struct Column
{
    Quantity quantity;
    const char *label;   // the preferred label, "Test Time / s"
    const char *machine; // "test_time_second"
};

const std::array<Column, Count> &all();
const Column &column(Quantity quantity);

struct Match
{
    std::optional<Quantity> quantity;
    // The label names a quantity of the table but in another unit ("Voltage / mV").
    QString wrongUnit;
};
// What a header field names, in either style, ignoring case and blanks around the slash.
Match match(const QString &field);

// True when the header names at least two of the three required quantities, in either
// style.
bool isBdfHeader(const QStringList &header);
// The mapping for a table with this header row (line 1). False with the reason, naming the
// file, when a required column is missing or a unit cannot be right.
bool mapping(const QStringList &header, const QString &fileName, ColumnMapping *out,
             QString *reason);

} // namespace BdfColumns
