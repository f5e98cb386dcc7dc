/*
 * Recognises Battery Data Format header fields and turns a header row into a ColumnMapping.
 * match() normalises a field and compares it with each column's label and machine name, or reports
 * a known name with a different unit. isBdfHeader() counts the required quantities. mapping()
 * assigns each matched field to its slot and refuses a wrong unit or a missing required column.
 */
#include "BdfColumns.h"

#include <QCoreApplication>

namespace {

using Q = BdfColumns::Quantity;

// Entries follow the order of Quantity, since column() indexes this array by the enum's value.
const std::array<BdfColumns::Column, BdfColumns::Count> kColumns{{
    {Q::TestTime, "Test Time / s", "test_time_second"},
    {Q::UnixTime, "Unix Time / s", "unix_time_second"},
    {Q::Voltage, "Voltage / V", "voltage_volt"},
    {Q::Current, "Current / A", "current_ampere"},
    {Q::CycleCount, "Cycle Count / 1", "cycle_count"},
    {Q::StepCount, "Step Count / 1", "step_count"},
    {Q::AmbientTemperature, "Ambient Temperature / degC", "ambient_temperature_celsius"},
    {Q::ChargingCapacity, "Charging Capacity / Ah", "charging_capacity_ah"},
    {Q::DischargingCapacity, "Discharging Capacity / Ah", "discharging_capacity_ah"},
    {Q::NetCapacity, "Net Capacity / Ah", "net_capacity_ah"},
    {Q::ChargingEnergy, "Charging Energy / Wh", "charging_energy_wh"},
    {Q::DischargingEnergy, "Discharging Energy / Wh", "discharging_energy_wh"},
}};

QString simplified(const QString &text)
{
    // Trims, collapses blank runs to one space and lowercases, then drops the space on either side
    // of a slash: '  Voltage /V ' becomes 'voltage/v'.
    QString s = text.simplified().toLower();
    s.replace(QStringLiteral(" /"), QStringLiteral("/"));
    s.replace(QStringLiteral("/ "), QStringLiteral("/"));
    return s;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("BdfColumns", text);
}

} // namespace

namespace BdfColumns {

const std::array<Column, Count> &all()
{
    return kColumns;
}

const Column &column(Quantity quantity)
{
    // at() throws std::out_of_range for a value past the table.
    return kColumns.at(std::size_t(quantity));
}

Match match(const QString &field)
{
    Match m;
    const QString text = simplified(field);
    for (const Column &c : kColumns) {
        const QString label = simplified(QLatin1String(c.label));
        // Machine names are compared with the lowered text, so their case is ignored as well; the
        // first column in table order that matches wins.
        if (text == label || text == QLatin1String(c.machine)) {
            m.quantity = c.quantity;
            return m;
        }
        const QString name = label.section(QLatin1Char('/'), 0, 0);
        // Same quantity name before the slash but another unit: 'Voltage / mV' gives 'voltage/mv'
        // against 'voltage/v', so wrongUnit is 'mV', taken from the original field with its case.
        // A field ending in a bare slash leaves wrongUnit empty and the search goes on.
        if (text.contains(QLatin1Char('/')) && text.section(QLatin1Char('/'), 0, 0) == name)
            m.wrongUnit = field.section(QLatin1Char('/'), 1).trimmed();
        if (!m.wrongUnit.isEmpty()) {
            m.quantity = c.quantity;
            return m;
        }
    }
    return m;
}

bool isBdfHeader(const QStringList &header)
{
    // Two of the required quantities make a BDF table; mapping() then names what is
    // missing, rather than the file passing for a table of no known layout.
    int required = 0;
    for (const QString &field : header) {
        const Match m = match(field);
        if (m.quantity &&
            (*m.quantity == Q::TestTime || *m.quantity == Q::Voltage || *m.quantity == Q::Current))
            ++required;
    }
    // Each matching field counts, so a header naming voltage twice also passes.
    return required >= 2;
}

bool mapping(const QStringList &header, const QString &fileName, ColumnMapping *out,
             QString *reason)
{
    ColumnMapping m;
    m.delimiter = ',';
    m.decimal = '.';
    m.headerLine = 1;
    m.timeForm = ColumnMapping::TimeForm::Seconds;
    m.clockForm = ColumnMapping::ClockForm::UnixSeconds;
    m.currentToMilliamperes = 1000.0;
    m.chargeToMilliampereHours = 1000.0;
    QString net;
    // A later field for the same quantity replaces an earlier one.
    for (const QString &field : header) {
        const Match found = match(field);
        if (!found.quantity)
            continue;
        const Column &c = column(*found.quantity);
        // The first field with a wrong unit ends the mapping, before the required columns are
        // checked.
        if (!found.wrongUnit.isEmpty()) {
            *reason = tr("「%1」の 1 行目: 列「%2」の単位「%3」は使えません。"
                         "Battery Data Format ではこの量を「%4」と書きます。")
                          .arg(fileName, field, found.wrongUnit, QLatin1String(c.label));
            return false;
        }
        switch (*found.quantity) {
        case Q::TestTime:
            m.time = field;
            break;
        case Q::UnixTime:
            m.clock = field;
            break;
        case Q::Voltage:
            m.voltage = field;
            break;
        case Q::Current:
            m.current = field;
            break;
        case Q::CycleCount:
            m.cycle = field;
            break;
        case Q::StepCount:
            m.step = field;
            break;
        case Q::AmbientTemperature:
            m.temperature = field;
            break;
        case Q::ChargingCapacity:
            m.charge = field;
            break;
        case Q::DischargingCapacity:
            m.discharge = field;
            break;
        case Q::NetCapacity:
            net = field;
            break;
        case Q::ChargingEnergy:
        case Q::DischargingEnergy:
            // Energy columns are recognised but not mapped.
            break;
        }
    }
    // Checked in this order, so the first missing one of time, voltage and current is the one
    // named.
    for (Q required : {Q::TestTime, Q::Voltage, Q::Current}) {
        const QString &name = required == Q::TestTime  ? m.time
                              : required == Q::Voltage ? m.voltage
                                                       : m.current;
        if (name.isEmpty()) {
            *reason = tr("「%1」の 1 行目: 必須の列「%2」がありません。")
                          .arg(fileName, QLatin1String(column(required).label));
            return false;
        }
    }
    // Separate charge and discharge columns win over net capacity; with neither the pair nor net,
    // both are cleared and chargeForm keeps its default, so a lone charging column is dropped.
    if (!m.charge.isEmpty() && !m.discharge.isEmpty()) {
        m.chargeForm = ColumnMapping::ChargeForm::ChargeAndDischarge;
    } else if (!net.isEmpty()) {
        m.charge = net;
        m.discharge.clear();
        m.chargeForm = ColumnMapping::ChargeForm::Net;
    } else {
        m.charge.clear();
        m.discharge.clear();
    }
    *out = m;
    return true;
}

} // namespace BdfColumns
