/*
 * Writes a RecordedLog as a Battery Data Format CSV table and a JSON side file. quantities() picks
 * the columns, and both labels() and table() use it, so the header and rows agree. table() builds
 * the text row by row, integrating charge and energy as it goes. write() optionally gzips the text
 * and saves it through QSaveFile. writeSideFile() describes the table's sources next to it, and
 * sha256() hashes a written file.
 */
#include "BdfWriter.h"

#include "BdfColumns.h"
#include "FileErrorText.h"
#include "Gzip.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

using Q = BdfColumns::Quantity;
// A 200000-row log reports progress at 65536, 131072 and 196608 rows, not at the end.
constexpr std::size_t kProgressRows = 65536;

void appendNumber(std::string &row, double value)
{
    // Shortest round trip, written without an exponent.
    std::array<char, 512> text{};
    // Negative zero compares equal to 0.0, so it is written as 0; should the fixed form not fit
    // the buffer, the general form, which may use an exponent, is written instead.
    const auto r = std::to_chars(text.data(), text.data() + text.size(), value == 0.0 ? 0.0 : value,
                                 std::chars_format::fixed);
    if (r.ec == std::errc()) {
        row.append(text.data(), r.ptr);
        return;
    }
    const auto g = std::to_chars(text.data(), text.data() + text.size(), value);
    row.append(text.data(), g.ptr);
}

void appendWhole(std::string &row, std::int64_t value)
{
    std::array<char, 24> text{};
    const auto r = std::to_chars(text.data(), text.data() + text.size(), value);
    row.append(text.data(), r.ptr);
}

std::vector<Q> quantities(const RecordedLog &log)
{
    // Unix time appears only for time-of-day logs with a known start date, which table() relies on
    // when it dereferences startDate(), and temperature only when the log has it.
    std::vector<Q> q{Q::TestTime};
    if (log.timeBase() == RecordedLog::TimeBase::TimeOfDay && log.startDate())
        q.push_back(Q::UnixTime);
    q.insert(q.end(), {Q::Voltage, Q::Current, Q::CycleCount, Q::StepCount});
    if (log.hasTemperature())
        q.push_back(Q::AmbientTemperature);
    q.insert(q.end(), {Q::ChargingCapacity, Q::DischargingCapacity, Q::NetCapacity,
                       Q::ChargingEnergy, Q::DischargingEnergy});
    return q;
}

// Unix seconds of local wall-clock times counted from the first day's midnight. Midnights
// are looked up once per day; a day on which the offset from UTC changes (daylight saving
// time) asks the time zone for each sample.
class UnixClock
{
public:
    explicit UnixClock(const RecordedLog::CivilDate &date)
        : m_first(date.year, date.month, date.day)
    {
    }

    double at(double seconds)
    {
        // Splits local seconds into a day and the seconds within it: 90061 s is day 1, 3661 s in.
        // Negative times fall on days before the first.
        const auto day = static_cast<qint64>(std::floor(seconds / 86400.0));
        const double ofDay = seconds - double(day) * 86400.0;
        // m_known is needed because day 0 is also m_day's starting value.
        if (day != m_day || !m_known) {
            m_day = day;
            m_known = true;
            const QDate date = m_first.addDays(day);
            const QDateTime midnight(date, QTime(0, 0));
            const QDateTime next(date.addDays(1), QTime(0, 0));
            m_midnight = double(midnight.toSecsSinceEpoch());
            // If this midnight and the next share their UTC offset, every sample that day is
            // midnight plus its seconds; otherwise each sample's local time is converted on its
            // own.
            m_steady = midnight.offsetFromUtc() == next.offsetFromUtc();
            m_date = date;
        }
        if (m_steady)
            return m_midnight + ofDay;
        const double whole = std::floor(ofDay);
        // Only whole seconds go through QTime; the fraction is added back afterwards.
        const QDateTime local(m_date, QTime(0, 0).addSecs(int(whole)));
        return double(local.toSecsSinceEpoch()) + (ofDay - whole);
    }

private:
    QDate m_first;
    QDate m_date;
    qint64 m_day = 0;
    bool m_known = false;
    bool m_steady = true;
    double m_midnight = 0.0;
};

// The analysis's cycle and step of each sample: steps are its phases other than gaps,
// numbered from 1.
void analysisNumbers(const RecordedLog &log, const BatteryAnalysis::Result &analysis,
                     std::vector<std::int64_t> *cycles, std::vector<std::int64_t> *steps)
{
    cycles->assign(log.size(), 0);
    steps->assign(log.size(), 0);
    // Maps each phase index to its cycle's number; phases outside every cycle get 0.
    std::vector<std::int64_t> cycleOfPhase(analysis.phases.size(), 0);
    for (const Cycle &cycle : analysis.cycles)
        for (std::size_t p = cycle.firstPhase; p < cycle.endPhase && p < cycleOfPhase.size(); ++p)
            cycleOfPhase[p] = cycle.number;
    std::int64_t step = 0;
    for (std::size_t p = 0; p < analysis.phases.size(); ++p) {
        const Phase &phase = analysis.phases[p];
        // Gaps and empty phases get no step, so step numbers run on consecutively over the others.
        if (phase.state == PhaseState::Gap || phase.empty())
            continue;
        ++step;
        // Requires a non-empty log; table() calls this only after its empty check.
        const std::size_t last = std::min(phase.lastIndex(), log.size() - 1);
        for (std::size_t i = phase.firstIndex(); i <= last; ++i) {
            (*cycles)[i] = cycleOfPhase[p];
            (*steps)[i] = step;
        }
    }
    // A sample no phase holds keeps the numbers of the one before it.
    for (std::size_t i = 1; i < log.size(); ++i)
        if ((*steps)[i] == 0) {
            (*steps)[i] = (*steps)[i - 1];
            (*cycles)[i] = (*cycles)[i - 1];
        }
}

} // namespace

namespace BdfWriter {

QStringList labels(const RecordedLog &log)
{
    QStringList list;
    for (Q q : quantities(log))
        list.append(QLatin1String(BdfColumns::column(q).label));
    return list;
}

std::string table(const RecordedLog &log, const BatteryAnalysis::Result &analysis,
                  const Progress &progress, bool *cancelled)
{
    const std::vector<Q> columns = quantities(log);
    std::string out;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        out += c == 0 ? "" : ",";
        out += BdfColumns::column(columns[c]).label;
    }
    out += "\r\n";
    // An empty log gives the header line alone, so an empty result can only mean a cancel.
    if (log.empty())
        return out;
    out.reserve(log.size() * 110);

    // Instrument numbers win; the analysis fills whichever of the two the instrument lacks.
    std::vector<std::int64_t> cycles = log.instrumentCycles();
    std::vector<std::int64_t> steps = log.instrumentSteps();
    if (cycles.empty() || steps.empty()) {
        std::vector<std::int64_t> ourCycles, ourSteps;
        analysisNumbers(log, analysis, &ourCycles, &ourSteps);
        if (cycles.empty())
            cycles = std::move(ourCycles);
        if (steps.empty())
            steps = std::move(ourSteps);
    }
    using RQ = RecordedLog::Quantity;
    const auto &times = log.times();
    const auto &volts = log.values(RQ::Voltage);
    const auto &milliamps = log.values(RQ::Current);
    const auto &temperature = log.values(RQ::Temperature);
    const auto &counter = log.values(RQ::Charge);
    // An interval longer than GapFactor times the usual interval is not integrated; with a usual
    // interval of zero, every interval counts.
    const double gapAfter = PhaseRules::GapFactor * analysis.usualIntervalSeconds;
    std::optional<UnixClock> unix;
    if (std::find(columns.begin(), columns.end(), Q::UnixTime) != columns.end())
        unix.emplace(*log.startDate());
    auto nextBreak = log.breaks().begin();
    auto bridged = analysis.bridgedSamples.begin();
    double chargedMah = 0.0, dischargedMah = 0.0, chargedMwh = 0.0, dischargedMwh = 0.0;
    for (std::size_t i = 0; i < log.size(); ++i) {
        bool newSegment = false;
        // Walks the breaks, which must be ascending, past each one at or before i; only a break
        // exactly at i starts a segment here.
        while (nextBreak != log.breaks().end() && *nextBreak <= i)
            newSegment = newSegment || *nextBreak++ == i;
        // The bridged samples are walked the same way, so they too must be ascending.
        while (bridged != analysis.bridgedSamples.end() && *bridged < i)
            ++bridged;
        if (i > 0) {
            const double dt = times[i] - times[i - 1];
            // No charge is added across a segment break, a backward time step or a gap.
            if (!newSegment && dt >= 0.0 && !(gapAfter > 0.0 && dt > gapAfter)) {
                const bool jump = bridged != analysis.bridgedSamples.end() && *bridged == i;
                // At a bridged sample the current is integrated by trapezoid instead of
                // differencing the counter: 100 mA then 300 mA over 36 s gives 200 × 36 / 3600 = 2
                // mAh.
                const double mah = jump ? 0.5 * (milliamps[i - 1] + milliamps[i]) * dt / 3600.0
                                        : counter[i] - counter[i - 1];
                // Energy uses the mean voltage: 3.7 V and 3.9 V over 2 mAh give 7.6 mWh.
                const double mwh = 0.5 * (volts[i - 1] + volts[i]) * mah;
                // The sign decides which total grows; a zero step counts as charge and changes
                // nothing.
                if (mah >= 0.0) {
                    chargedMah += mah;
                    chargedMwh += mwh;
                } else {
                    dischargedMah -= mah;
                    dischargedMwh -= mwh;
                }
            }
        }
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0)
                out.push_back(',');
            switch (columns[c]) {
            case Q::TestTime:
                // Test time counts from the first sample.
                appendNumber(out, times[i] - times.front());
                break;
            case Q::UnixTime:
                appendNumber(out, unix->at(times[i]));
                break;
            case Q::Voltage:
                appendNumber(out, volts[i]);
                break;
            case Q::Current:
                // Stored milliamperes become amperes; the running mAh and mWh totals below become
                // Ah and Wh.
                appendNumber(out, milliamps[i] / 1000.0);
                break;
            case Q::CycleCount:
                appendWhole(out, cycles.at(i));
                break;
            case Q::StepCount:
                appendWhole(out, steps.at(i));
                break;
            case Q::AmbientTemperature:
                appendNumber(out, temperature[i]);
                break;
            case Q::ChargingCapacity:
                appendNumber(out, chargedMah / 1000.0);
                break;
            case Q::DischargingCapacity:
                appendNumber(out, dischargedMah / 1000.0);
                break;
            case Q::NetCapacity:
                appendNumber(out, (chargedMah - dischargedMah) / 1000.0);
                break;
            case Q::ChargingEnergy:
                appendNumber(out, chargedMwh / 1000.0);
                break;
            case Q::DischargingEnergy:
                appendNumber(out, dischargedMwh / 1000.0);
                break;
            }
        }
        out += "\r\n";
        // On cancel the partial text is dropped and an empty string returned.
        if (progress && (i + 1) % kProgressRows == 0 && !progress(i + 1, log.size())) {
            if (cancelled != nullptr)
                *cancelled = true;
            return {};
        }
    }
    return out;
}

bool write(const RecordedLog &log, const BatteryAnalysis::Result &analysis, const QString &path,
           QString *reason, const Progress &progress)
{
    bool cancelled = false;
    const std::string text = table(log, analysis, progress, &cancelled);
    if (cancelled) {
        *reason = QCoreApplication::translate("BdfWriter", "書き出しを中止しました。");
        return false;
    }
    // fromRawData borrows text's bytes without copying, and text outlives bytes here; gzip output
    // replaces them with an owned array.
    QByteArray bytes = QByteArray::fromRawData(text.data(), qsizetype(text.size()));
    if (path.endsWith(QLatin1String(".gz"), Qt::CaseInsensitive))
        bytes = Gzip::compress(bytes);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves any earlier file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *reason = FileErrorText::fromDevice(file);
        return false;
    }
    return true;
}

QString sideFilePath(const QString &tablePath)
{
    // Longer suffixes are tried first: 'run.bdf.csv' gives 'run.json', not 'run.bdf.json'; any
    // other name just gains '.json'.
    for (const char *suffix : {".bdf.csv", ".bdf.gz", ".bdf", ".csv", ".gz"})
        if (tablePath.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return tablePath.chopped(qsizetype(std::strlen(suffix))) + QStringLiteral(".json");
    return tablePath + QStringLiteral(".json");
}

QString sha256(const QString &path)
{
    QFile file(path);
    // Empty when the file cannot be opened or read.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

bool writeSideFile(const QString &tablePath, const RecordedLog &log, const QJsonObject &extra,
                   QString *reason)
{
    QJsonObject json;
    json[QStringLiteral("format")] = QStringLiteral("Battery Data Format");
    json[QStringLiteral("ontologyVersion")] = QStringLiteral("1.3.0");
    json[QStringLiteral("table")] = QFileInfo(tablePath).fileName();
    json[QStringLiteral("columns")] = QJsonArray::fromStringList(labels(log));
    json[QStringLiteral("samples")] = qint64(log.size());
    // The start date, its source and the local time zone are written only when the start date is
    // known.
    if (const auto &date = log.startDate()) {
        json[QStringLiteral("startDate")] =
            QDate(date->year, date->month, date->day).toString(Qt::ISODate);
        json[QStringLiteral("startDateSource")] = log.startDateFromFile()
                                                      ? QStringLiteral("file modification time")
                                                      : QStringLiteral("samples");
        json[QStringLiteral("localTimeZone")] = QString::fromLatin1(QTimeZone::systemTimeZoneId());
    }
    json[QStringLiteral("chargeSource")] = log.chargeSource() == RecordedLog::ChargeSource::Counter
                                               ? QStringLiteral("instrument charge counter")
                                               : QStringLiteral("integral of the current");
    // Named after whether the instrument supplied cycle numbers.
    json[QStringLiteral("cycleAndStepCounts")] = log.instrumentCycles().empty()
                                                     ? QStringLiteral("Pelgrin cycle analysis")
                                                     : QStringLiteral("instrument");
    // Extra entries replace same-named fields set above.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json[it.key()] = it.value();
    const QByteArray bytes = QJsonDocument(json).toJson(QJsonDocument::Indented);
    QSaveFile file(sideFilePath(tablePath));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *reason = FileErrorText::fromDevice(file);
        return false;
    }
    return true;
}

} // namespace BdfWriter
