/*
 * Recognises a file's layout from its first lines and builds the ColumnMapping that reads it.
 * detect tries the layouts in a fixed order: the Pelgrin log by its opening quote line, EC-Lab by
 * its signature, Maccor by its Rec# header, Neware, then a BDF header, then Arbin, and otherwise a
 * generic table. Each recogniser matches header fields through key, so case, blanks and
 * underscores never matter. Recognisers write into the mapping before they may fail, which is why
 * detect resets the mapping before falling back.
 */
#include "FileFormat.h"

#include "BdfColumns.h"
#include "TableReader.h"
#include "TextNumber.h"

#include <QCoreApplication>

#include <algorithm>
#include <initializer_list>

namespace {

// A header field compared without case, blanks and underscores: "Test_Time(s)",
// "Test Time (s)" and "test_time(s)" are one column.
QString key(const QString &field)
{
    // Example: "Test_Time(s)" becomes "testtime(s)".
    QString k;
    for (QChar c : field)
        if (!c.isSpace() && c != QLatin1Char('_'))
            k.append(c.toLower());
    return k;
}

// The header field that is one of `names`; empty when none is.
QString find(const QStringList &header, std::initializer_list<const char *> names)
{
    // The names are tried in order, so the earliest listed name present wins, not the leftmost
    // column.
    for (const char *name : names) {
        const QString wanted = key(QString::fromUtf8(name));
        for (const QString &field : header)
            if (key(field) == wanted)
                return field;
    }
    return {};
}

// The first header field beginning with `prefix`.
QString findPrefix(const QStringList &header, const char *prefix)
{
    const QString wanted = key(QString::fromUtf8(prefix));
    for (const QString &field : header)
        if (key(field).startsWith(wanted))
            return field;
    return {};
}

// The decimal separator of the sample lines after `headerLine`: a comma where the first
// sample's fields hold commas and no points.
char decimalOf(std::string_view head, int headerLine, char delimiter)
{
    // A comma delimiter cannot also be the decimal separator. Otherwise only the line right after
    // the header is examined.
    if (delimiter == ',')
        return '.';
    const std::string_view line = TableReader::line(head, headerLine + 1);
    // Example: "0;3,6512;120,5" gives ','. A line with any '.' gives '.'.
    return line.find(',') != std::string_view::npos && line.find('.') == std::string_view::npos
               ? ','
               : '.';
}

} // namespace

QString FileFormat::name(Kind kind)
{
    switch (kind) {
    case Kind::PelgrinLog:
        return QCoreApplication::translate("FileFormat", "Pelgrin の記録ファイル");
    case Kind::Bdf:
        return QStringLiteral("Battery Data Format");
    case Kind::Arbin:
        return QStringLiteral("Arbin CSV");
    case Kind::Neware:
        return QStringLiteral("Neware BTS CSV");
    case Kind::BioLogic:
        return QStringLiteral("EC-Lab .mpt");
    case Kind::Maccor:
        return QCoreApplication::translate("FileFormat", "Maccor テキスト");
    case Kind::Table:
        return QCoreApplication::translate("FileFormat", "区切り文字で区切られた表");
    case Kind::Unknown:
        break;
    }
    return QCoreApplication::translate("FileFormat", "不明な形式");
}

char FileFormat::guessDelimiter(std::string_view line)
{
    // Ties go to tab, then semicolon, then comma. For example "a;b,c" gives ';', and a line with
    // none of them gives ','.
    const auto tabs = std::count(line.begin(), line.end(), '\t');
    const auto semicolons = std::count(line.begin(), line.end(), ';');
    const auto commas = std::count(line.begin(), line.end(), ',');
    if (tabs >= semicolons && tabs >= commas && tabs > 0)
        return '\t';
    if (semicolons >= commas && semicolons > 0)
        return ';';
    return ',';
}

bool FileFormat::arbin(const QStringList &header, ColumnMapping *m)
{
    m->time = find(header, {"Test_Time(s)", "Test Time(s)", "Test_Time"});
    m->voltage = find(header, {"Voltage(V)"});
    m->current = find(header, {"Current(A)"});
    // Time, voltage and current plus at least one index column are required; anything less is not
    // Arbin.
    if (m->time.isEmpty() || m->voltage.isEmpty() || m->current.isEmpty() ||
        find(header, {"Data_Point", "Step_Index", "Cycle_Index"}).isEmpty())
        return false;
    m->timeForm = ColumnMapping::TimeForm::Seconds;
    m->clock = find(header, {"Date_Time", "Date Time"});
    // Arbin gives amperes and ampere-hours, so both are scaled by 1000 to mA and mAh.
    m->currentToMilliamperes = 1000.0;
    m->charge = find(header, {"Charge_Capacity(Ah)"});
    m->discharge = find(header, {"Discharge_Capacity(Ah)"});
    m->chargeToMilliampereHours = 1000.0;
    // The capacity columns are used only as a pair. A lone one is dropped and the current is
    // integrated instead.
    m->chargeForm = !m->charge.isEmpty() && !m->discharge.isEmpty()
                        ? ColumnMapping::ChargeForm::ChargeAndDischarge
                        : ColumnMapping::ChargeForm::None;
    if (m->chargeForm == ColumnMapping::ChargeForm::None)
        m->charge.clear(), m->discharge.clear();
    m->cycle = find(header, {"Cycle_Index"});
    m->step = find(header, {"Step_Index"});
    m->temperature = find(header, {"Aux_Temperature_1(C)", "Temperature(C)", "Temperature (C)"});
    return true;
}

bool FileFormat::neware(std::string_view head, ColumnMapping *m)
{
    const char d = guessDelimiter(TableReader::line(head, 1));
    const QStringList first = TableReader::fields(head, 1, d);
    // The cycle, step and record levels each have a header row, each indented one field
    // further; a flat export has all columns in one.
    int headerLine = 1;
    if (key(first.value(0)) == QLatin1String("cycleid") &&
        key(TableReader::fields(head, 2, d).value(1)) == QLatin1String("stepid") &&
        key(TableReader::fields(head, 3, d).value(2)) == QLatin1String("recordid")) {
        headerLine = 3;
        m->sampleIndent = 2;
    } else if (find(first, {"Record ID", "DataPoint"}).isEmpty()) {
        return false;
    }
    const QStringList header = TableReader::fields(head, headerLine, d);
    m->delimiter = d;
    m->decimal = decimalOf(head, headerLine, d);
    m->headerLine = headerLine;
    m->voltage = find(header, {"Voltage(V)"});
    m->current = find(header, {"Current(mA)", "Current(A)"});
    if (m->voltage.isEmpty() || m->current.isEmpty())
        return false;
    // The unit comes from the column name: "(mA)" is used as is, and anything else is taken as A
    // and scaled by 1000.
    m->currentToMilliamperes = key(m->current).contains(QLatin1String("(ma)")) ? 1.0 : 1000.0;
    // A cumulative total time is preferred. Otherwise the step time is added across steps, and
    // with only a clock the time comes from it.
    m->time = find(header, {"Total Time", "Total Time(h:min:s.ms)"});
    m->timeForm = ColumnMapping::TimeForm::Duration;
    if (m->time.isEmpty()) {
        m->time = find(header, {"Time(h:min:s.ms)", "Time", "Step Time"});
        m->timeForm = ColumnMapping::TimeForm::StepDuration;
    }
    m->clock = find(header, {"Realtime", "Real Time", "Date"});
    if (m->time.isEmpty() && m->clock.isEmpty())
        return false;
    if (m->time.isEmpty())
        m->timeForm = ColumnMapping::TimeForm::None;
    m->temperature = findPrefix(header, "Temperature");
    m->charge = find(header, {"Capacitance_Chg(mAh)", "Chg. Cap.(mAh)"});
    m->discharge = find(header, {"Capacitance_DChg(mAh)", "DChg. Cap.(mAh)"});
    // A charge and discharge pair wins. Otherwise a single Capacity column restarts per step and
    // takes its sign from the current.
    if (!m->charge.isEmpty() && !m->discharge.isEmpty()) {
        m->chargeForm = ColumnMapping::ChargeForm::ChargeAndDischarge;
    } else {
        m->discharge.clear();
        m->charge = find(header, {"Capacity(mAh)"});
        m->chargeForm = m->charge.isEmpty() ? ColumnMapping::ChargeForm::None
                                            : ColumnMapping::ChargeForm::PerStep;
    }
    // In three-level files the cycle and step come from the indented parent rows, not from
    // columns.
    if (m->sampleIndent == 0) {
        m->cycle = find(header, {"Cycle ID", "Cycle Index"});
        m->step = find(header, {"Step ID", "Step Index"});
    }
    return true;
}

bool FileFormat::biologic(std::string_view head, Detected *d)
{
    if (!head.starts_with("EC-Lab ASCII FILE"))
        return false;
    ColumnMapping &m = d->mapping;
    // "Nb header lines : 24": the lines up to and including the column names.
    const std::string_view second = TableReader::line(head, 2);
    const std::size_t colon = second.find(':');
    std::int64_t lines = 0;
    // The header line count must be a whole number from 3 to 100000, or the file is not taken as
    // EC-Lab.
    if (colon == std::string_view::npos ||
        !TextNumber::parseWhole(TextNumber::trimmed(second.substr(colon + 1)), '.', &lines) ||
        lines < 3 || lines > 100000)
        return false;
    m.headerLine = int(lines);
    m.delimiter = '\t';
    m.decimal = decimalOf(head, m.headerLine, '\t');
    const QStringList header = TableReader::fields(head, m.headerLine, '\t');
    m.time = find(header, {"time/s"});
    m.voltage = find(header, {"Ewe/V", "Ecell/V", "<Ewe>/V"});
    m.current = find(header, {"<I>/mA", "I/mA"});
    if (m.time.isEmpty() || m.voltage.isEmpty() || m.current.isEmpty())
        return false;
    m.timeForm = ColumnMapping::TimeForm::Seconds;
    // (Q-Qo) is a net counter and is preferred. The charge/discharge counter restarts where "half
    // cycle" changes, and without that column it is read as net.
    m.charge = find(header, {"(Q-Qo)/mA.h"});
    m.chargeForm = ColumnMapping::ChargeForm::Net;
    if (m.charge.isEmpty()) {
        m.charge = find(header, {"Q charge/discharge/mA.h"});
        m.resetColumn = find(header, {"half cycle"});
        m.chargeForm = m.charge.isEmpty()        ? ColumnMapping::ChargeForm::None
                       : m.resetColumn.isEmpty() ? ColumnMapping::ChargeForm::Net
                                                 : ColumnMapping::ChargeForm::SignedPerStep;
    }
    m.cycle = find(header, {"cycle number"});
    m.temperature = findPrefix(header, "Temperature/");
    // "Acquisition started on : 03/01/2026 09:00:00.000" sets the clock of time/s = 0.
    for (int n = 3; n < m.headerLine; ++n) {
        const std::string_view text = TableReader::line(head, n);
        if (!text.starts_with("Acquisition started on"))
            continue;
        double start = 0.0;
        const std::size_t c = text.find(':');
        if (c != std::string_view::npos &&
            TextNumber::parseCivilDateTime(text.substr(c + 1), &start))
            d->startClock = start;
    }
    return true;
}

bool FileFormat::maccor(std::string_view head, ColumnMapping *m)
{
    // One or two lines about the test, then the column names beginning with "Rec#".
    for (int n = 1; n <= 12; ++n) {
        const std::string_view text = TableReader::line(head, n);
        if (!text.starts_with("Rec#") || text.find("Cyc#") == std::string_view::npos)
            continue;
        const char d = guessDelimiter(text);
        const QStringList header = TableReader::fields(head, n, d);
        m->delimiter = d;
        m->headerLine = n;
        m->decimal = decimalOf(head, n, d);
        m->time = find(header, {"Test (Sec)", "TestTime(s)", "Test Time (sec)", "Test Time"});
        m->voltage = find(header, {"Volts", "Voltage(V)"});
        m->current = find(header, {"Amps", "Current(A)"});
        if (m->time.isEmpty() || m->voltage.isEmpty() || m->current.isEmpty())
            return false;
        m->timeForm = ColumnMapping::TimeForm::Seconds;
        m->currentToMilliamperes = 1000.0;
        m->state = find(header, {"State", "MD"});
        // The state letter D marks discharge, and Amps holds the magnitude.
        m->dischargeStates = QStringLiteral("D");
        m->charge = find(header, {"Amp-hr", "Capacity(Ah)"});
        m->chargeToMilliampereHours = 1000.0;
        // Maccor's Amp-hr restarts each step, so it is read per step with the current's sign.
        m->chargeForm = m->charge.isEmpty() ? ColumnMapping::ChargeForm::None
                                            : ColumnMapping::ChargeForm::PerStep;
        m->cycle = find(header, {"Cyc#"});
        m->step = find(header, {"Step"});
        m->clock = find(header, {"DPt Time", "DPT Time"});
        m->temperature = find(header, {"Temp 1", "Temp1"});
        return true;
    }
    return false;
}

FileFormat::Detected FileFormat::detect(std::string_view head, const QString &fileName)
{
    Detected d;
    if (head.starts_with("\xef\xbb\xbf"))
        head.remove_prefix(3);
    // A Pelgrin log's first line is a lone double quote.
    if (head.starts_with("\"\r\n") || head.starts_with("\"\n") || head == "\"") {
        d.kind = Kind::PelgrinLog;
        return d;
    }
    if (biologic(head, &d)) {
        d.kind = Kind::BioLogic;
        return d;
    }
    if (maccor(head, &d.mapping)) {
        d.kind = Kind::Maccor;
        return d;
    }
    if (neware(head, &d.mapping)) {
        d.kind = Kind::Neware;
        return d;
    }
    const std::string_view first = TableReader::line(head, 1);
    const char delimiter = guessDelimiter(first);
    const QStringList header = TableReader::fields(head, 1, delimiter);
    // A BDF header counts only with comma delimiters. Errors in its mapping are reported in
    // d.error while the kind stays Bdf.
    if (delimiter == ',' && BdfColumns::isBdfHeader(header)) {
        d.kind = Kind::Bdf;
        BdfColumns::mapping(header, fileName, &d.mapping, &d.error);
        return d;
    }
    d.mapping.delimiter = delimiter;
    d.mapping.decimal = decimalOf(head, 1, delimiter);
    if (arbin(header, &d.mapping)) {
        d.kind = Kind::Arbin;
        return d;
    }
    // Text in columns that no layout knows: the user maps it.
    const bool printable = std::none_of(first.begin(), first.end(), [](char c) {
        return (c >= 0 && c < 0x20 && c != '\t' && c != '\r') || c == 0x7f;
    });
    // At least three columns are needed to offer mapping. The reset drops fields a failed
    // recogniser filled in before it returned false.
    d.kind = printable && header.size() >= 3 ? Kind::Table : Kind::Unknown;
    d.mapping = ColumnMapping{};
    d.mapping.delimiter = delimiter;
    d.mapping.decimal = decimalOf(head, 1, delimiter);
    return d;
}
