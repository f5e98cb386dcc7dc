/*
 * Parses a delimited table into a RecordedLog under a ColumnMapping. TableReader::read skips past
 * the header line, resolves the mapping's column names to field indices, and then splits each
 * following line and hands it to a Reading. Reading converts units, checks plausibility and time
 * order, fixes the time base (elapsed time, or clock time counted from the first day's midnight),
 * runs the charge through a ChargeCounter and appends the sample. Indented tables carry cycle and
 * step numbers from their own rows to the samples below. A bad line ends the read with an error,
 * except a short last line without a line break, which is dropped with a warning.
 */
#include "TableReader.h"

#include "ChargeCounter.h"
#include "TextNumber.h"

#include <QCoreApplication>
#include <QDateTime>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// No cell, module or pack on a bench measures more; a larger value is a unit mistaken.
constexpr double kMostVolts = 1000.0;
// 1e7 mA is 10 kA, used as the same kind of plausibility limit as kMostVolts.
constexpr double kMostMilliamperes = 1.0e7;
// The tolerance before a time counts as running backwards; smaller steps back are clamped to the
// previous time.
constexpr double kTimeSlack = 1e-6;

using Form = ColumnMapping::TimeForm;

// The resolved columns: indices into a line's fields, -1 where the mapping has none.
struct Columns
{
    int time = -1;
    int clock = -1;
    int voltage = -1;
    int current = -1;
    int state = -1;
    int temperature = -1;
    int charge = -1;
    int discharge = -1;
    int cycle = -1;
    int step = -1;
    int reset = -1;
    int needed = 0; // fields a sample line must have
};

// Finds a column by name, ignoring case and surrounding spaces. -1 means the mapping names no
// column; -2 means it names one that the header lacks, which resolve reports as an error.
int indexOf(const QStringList &header, const QString &name)
{
    if (name.isEmpty())
        return -1;
    for (qsizetype i = 0; i < header.size(); ++i)
        if (header.at(i).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
    return -2;
}

// "H:mm:ss" with a fraction where there is one: the stamp of a sample read from a table.
void appendStamp(std::string &out, double seconds)
{
    // The caller reuses `out` for every sample, so it is cleared first.
    out.clear();
    const double whole = std::floor(seconds);
    const auto s = static_cast<std::int64_t>(whole);
    std::array<char, 32> buf{};
    const auto put = [&out, &buf](std::int64_t v, int width) {
        const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
        for (int pad = width - int(r.ptr - buf.data()); pad > 0; --pad)
            out.push_back('0');
        out.append(buf.data(), r.ptr);
    };
    // Hours are not wrapped at 24: 90061.25 s gives 25:01:01.25.
    put(s / 3600, 1);
    out.push_back(':');
    put(s / 60 % 60, 2);
    out.push_back(':');
    put(s % 60, 2);
    const auto millis = static_cast<std::int64_t>(std::llround((seconds - whole) * 1000.0));
    // A fraction that rounds to 0 ms or to 1000 ms writes no fraction at all.
    if (millis > 0 && millis < 1000) {
        out.push_back('.');
        put(millis, 3);
        // Trailing zeros are removed, so 0.5 s shows as .5. The loop stops at a nonzero digit
        // because millis is above 0.
        while (out.back() == '0')
            out.pop_back();
    }
}

// Holds the state of one table read: the resolved columns, the charge counter, the time base fixed
// by the first sample, the step-duration sums and the collected cycle and step columns. resolve
// must succeed before sample is called once per line, and finish is called after the last line.
class Reading
{
public:
    Reading(const ColumnMapping &mapping, const QString &fileName, std::optional<double> startClock)
        : m_map(mapping), m_file(fileName), m_counter(mapping.chargeForm), m_startClock(startClock)
    {
    }

    bool resolve(const QStringList &header, QString *error);
    // False with m_error set when the line is bad.
    bool sample(const std::vector<std::string_view> &f, std::int64_t line);
    void finish();

    // Filled in place and moved out by TableReader::read.
    TableReader::Result result;
    QString m_error;
    // Set by sample for the line just read, so read can tell a line cut off while writing from a
    // bad line.
    bool m_shortLine = false;

private:
    bool fail(std::int64_t line, const QString &what);
    bool number(const std::vector<std::string_view> &f, int column, std::int64_t line,
                const char *quantity, double *value);
    bool whole(const std::vector<std::string_view> &f, int column, std::int64_t line,
               const char *quantity, std::int64_t *value);
    bool elapsed(const std::vector<std::string_view> &f, std::int64_t line, std::int64_t stepKey,
                 double *seconds);
    bool clock(const std::vector<std::string_view> &f, std::int64_t line, double *localSeconds);

    const ColumnMapping &m_map;
    QString m_file;
    Columns m_c;
    ChargeCounter m_counter;
    // The first sample's clock time as found by detection, used when the table has no clock
    // column.
    std::optional<double> m_startClock;
    std::vector<std::int64_t> m_cycles;
    std::vector<std::int64_t> m_steps;
    std::string m_stamp;
    // False until the first sample is appended; the first sample fixes the date, the time base and
    // the offsets.
    bool m_any = false;
    double m_firstElapsed = 0.0;
    double m_firstLocal = 0.0;
    double m_dayStart = 0.0;
    double m_previousTime = 0.0;
    double m_localOffset = 0.0; // local time minus UTC at the first sample
    // Adding up step durations.
    double m_stepOffset = 0.0;
    double m_stepLast = 0.0;
    std::int64_t m_stepKey = 0;

public:
    // Carried from the cycle and step rows of an indented table.
    std::int64_t carriedCycle = 0;
    std::int64_t carriedStep = 0;
};

// Formats the message with the file name and line number and returns false, so callers can return
// its result directly.
bool Reading::fail(std::int64_t line, const QString &what)
{
    m_error = TableReader::tr("「%1」の %2 行目: %3").arg(m_file).arg(line).arg(what);
    return false;
}

bool Reading::resolve(const QStringList &header, QString *error)
{
    // Each role pairs a mapping name with the index it sets. The role text is only marked for
    // translation here and is translated when an error names it.
    const struct
    {
        const QString &name;
        int *index;
        const char *role;
    } roles[] = {
        {m_map.time, &m_c.time, QT_TRANSLATE_NOOP("TableReader", "経過時間")},
        {m_map.clock, &m_c.clock, QT_TRANSLATE_NOOP("TableReader", "時刻")},
        {m_map.voltage, &m_c.voltage, QT_TRANSLATE_NOOP("TableReader", "電圧")},
        {m_map.current, &m_c.current, QT_TRANSLATE_NOOP("TableReader", "電流")},
        {m_map.state, &m_c.state, QT_TRANSLATE_NOOP("TableReader", "状態")},
        {m_map.temperature, &m_c.temperature, QT_TRANSLATE_NOOP("TableReader", "温度")},
        {m_map.charge, &m_c.charge, QT_TRANSLATE_NOOP("TableReader", "容量")},
        {m_map.discharge, &m_c.discharge, QT_TRANSLATE_NOOP("TableReader", "放電量")},
        {m_map.cycle, &m_c.cycle, QT_TRANSLATE_NOOP("TableReader", "サイクル番号")},
        {m_map.step, &m_c.step, QT_TRANSLATE_NOOP("TableReader", "ステップ番号")},
        {m_map.resetColumn, &m_c.reset, QT_TRANSLATE_NOOP("TableReader", "容量の区切り")},
    };
    for (const auto &r : roles) {
        *r.index = indexOf(header, r.name);
        if (*r.index == -2) {
            *error = TableReader::tr("「%1」の %2 行目に%3の列「%4」がありません。")
                         .arg(m_file)
                         .arg(m_map.headerLine)
                         .arg(TableReader::tr(r.role), r.name);
            return false;
        }
        // needed ends up one past the highest index in use. An unused column contributes -1+1=0,
        // which leaves it unchanged.
        m_c.needed = std::max(m_c.needed, *r.index + 1);
    }
    // Voltage, current and at least one of elapsed time or clock time are required.
    if (m_c.voltage < 0 || m_c.current < 0 || (m_c.time < 0 && m_c.clock < 0)) {
        *error = TableReader::tr("「%1」: 時間、電圧、電流の列を決めてください。").arg(m_file);
        return false;
    }
    if (m_c.time < 0 && m_map.timeForm != Form::None && m_c.clock < 0) {
        *error = TableReader::tr("「%1」: 経過時間の列がありません。").arg(m_file);
        return false;
    }
    // Without a temperature column, that quantity stays 0 in every sample because Values is
    // value-initialised.
    result.log.setHasTemperature(m_c.temperature >= 0);
    result.log.setChargeSource(m_map.chargeForm == ColumnMapping::ChargeForm::None
                                   ? RecordedLog::ChargeSource::CurrentIntegral
                                   : RecordedLog::ChargeSource::Counter);
    return true;
}

// Parses with the mapping's decimal sign. If that fails but the other sign works, the error names
// the wrong decimal sign: with decimal ',' the cell 3.7 fails, then parses with '.', and yields
// the decimal-sign message.
bool Reading::number(const std::vector<std::string_view> &f, int column, std::int64_t line,
                     const char *quantity, double *value)
{
    const std::string_view text = TextNumber::trimmed(f[std::size_t(column)]);
    if (TextNumber::parseDouble(text, m_map.decimal, value))
        return true;
    const char other = m_map.decimal == '.' ? ',' : '.';
    double ignored = 0.0;
    if (TextNumber::parseDouble(text, other, &ignored))
        return fail(line,
                    TableReader::tr("%1の値「%2」は小数点が「%3」ではなく「%4」で書かれています。"
                                    "小数点の記号を確かめてください。")
                        .arg(TableReader::tr(quantity), TableReader::decode(text))
                        .arg(QLatin1Char(m_map.decimal))
                        .arg(QLatin1Char(other)));
    return fail(line, TableReader::tr("%1の値「%2」を数として読めません。")
                          .arg(TableReader::tr(quantity), TableReader::decode(text)));
}

bool Reading::whole(const std::vector<std::string_view> &f, int column, std::int64_t line,
                    const char *quantity, std::int64_t *value)
{
    const std::string_view text = TextNumber::trimmed(f[std::size_t(column)]);
    if (TextNumber::parseWhole(text, m_map.decimal, value))
        return true;
    return fail(line, TableReader::tr("%1「%2」は整数ではありません。")
                          .arg(TableReader::tr(quantity), TableReader::decode(text)));
}

// Converts the time cell in the mapping's form to seconds; for example, 1.5 in Hours form becomes
// 5400. The duration forms try duration text first and then a plain number.
bool Reading::elapsed(const std::vector<std::string_view> &f, std::int64_t line,
                      std::int64_t stepKey, double *seconds)
{
    const std::string_view text = TextNumber::trimmed(f[std::size_t(m_c.time)]);
    double value = 0.0;
    bool ok = false;
    switch (m_map.timeForm) {
    case Form::Seconds:
    case Form::Minutes:
    case Form::Hours:
        ok = TextNumber::parseDouble(text, m_map.decimal, &value);
        value *= m_map.timeForm == Form::Hours     ? 3600.0
                 : m_map.timeForm == Form::Minutes ? 60.0
                                                   : 1.0;
        break;
    case Form::Duration:
    case Form::StepDuration:
        ok = TextNumber::parseDuration(text, m_map.decimal, &value) ||
             TextNumber::parseDouble(text, m_map.decimal, &value);
        break;
    // With no time form, seconds stays 0.
    case Form::None:
        return true;
    }
    if (!ok)
        return fail(line,
                    TableReader::tr("経過時間「%1」を読めません。").arg(TableReader::decode(text)));
    // Step durations restart at every step. When the step key changes or the time falls back, the
    // previous step's last value is added to the offset. For example, if step 1 ends at 30 and
    // step 2 reads 0 and then 10, the offset becomes 30 and the times become 30 and 40.
    if (m_map.timeForm == Form::StepDuration) {
        // Each step counts from zero; the steps before it are added.
        if (m_any && (stepKey != m_stepKey || value < m_stepLast))
            m_stepOffset += m_stepLast;
        m_stepKey = stepKey;
        m_stepLast = value;
        value += m_stepOffset;
    }
    *seconds = value;
    return true;
}

bool Reading::clock(const std::vector<std::string_view> &f, std::int64_t line, double *localSeconds)
{
    const std::string_view text = TextNumber::trimmed(f[std::size_t(m_c.clock)]);
    double value = 0.0;
    // Unix seconds are turned into local seconds with the UTC offset of the first sample. That
    // offset is kept for the whole read, so a change of local offset during a recording does not
    // move the later times.
    if (m_map.clockForm == ColumnMapping::ClockForm::UnixSeconds) {
        if (!TextNumber::parseDouble(text, m_map.decimal, &value))
            return fail(line,
                        TableReader::tr("時刻「%1」を読めません。").arg(TableReader::decode(text)));
        if (!m_any) {
            const QDateTime utc = QDateTime::fromSecsSinceEpoch(qint64(std::floor(value)), Qt::UTC);
            m_localOffset = utc.toLocalTime().offsetFromUtc();
        }
        *localSeconds = value + m_localOffset;
        return true;
    }
    // Other clock forms are parsed directly as local seconds of a civil date and time.
    if (!TextNumber::parseCivilDateTime(text, &value))
        return fail(
            line, TableReader::tr("日付と時刻「%1」を読めません。").arg(TableReader::decode(text)));
    *localSeconds = value;
    return true;
}

bool Reading::sample(const std::vector<std::string_view> &f, std::int64_t line)
{
    // Records whether this line failed for lack of fields, which read needs for the cut-last-line
    // case.
    m_shortLine = int(f.size()) < m_c.needed;
    if (m_shortLine)
        return fail(line, TableReader::tr("列が %1 個しかありません (%2 個必要です)。")
                              .arg(f.size())
                              .arg(m_c.needed));
    // Without cycle or step columns, the numbers carried from an indented table's rows are used
    // instead.
    std::int64_t cycle = carriedCycle;
    std::int64_t step = carriedStep;
    if (m_c.cycle >= 0 &&
        !whole(f, m_c.cycle, line, QT_TRANSLATE_NOOP("TableReader", "サイクル番号"), &cycle))
        return false;
    if (m_c.step >= 0 &&
        !whole(f, m_c.step, line, QT_TRANSLATE_NOOP("TableReader", "ステップ番号"), &step))
        return false;
    // The charge resets are keyed on the step number unless the mapping names a separate reset
    // column.
    std::int64_t resetKey = step;
    if (m_c.reset >= 0 &&
        !whole(f, m_c.reset, line, QT_TRANSLATE_NOOP("TableReader", "容量の区切り"), &resetKey))
        return false;

    double seconds = 0.0;
    double local = 0.0;
    if (m_c.time >= 0 && !elapsed(f, line, step, &seconds))
        return false;
    if (m_c.clock >= 0 && !clock(f, line, &local))
        return false;
    // clocked means the file gives a clock time, either per line or as a start clock plus the
    // elapsed time.
    const bool clocked = m_c.clock >= 0 || m_startClock.has_value();
    // For example, a start clock of 36000 and an elapsed time of 125 give local 36125.
    if (m_c.clock < 0 && m_startClock)
        local = *m_startClock + seconds;
    RecordedLog::Values v{};
    if (!number(f, m_c.voltage, line, QT_TRANSLATE_NOOP("TableReader", "電圧"), &v[0]) ||
        !number(f, m_c.current, line, QT_TRANSLATE_NOOP("TableReader", "電流"), &v[1]))
        return false;
    v[0] *= m_map.voltageToVolts;
    v[1] *= m_map.currentToMilliamperes;
    if (m_map.currentInverted)
        v[1] = -v[1];
    // A state column decides the sign of the current: a first character found in dischargeStates
    // makes it negative, and any other makes it positive. For example, 'D' with dischargeStates
    // "D" turns 500 into -500.
    if (m_c.state >= 0) {
        const std::string_view state = TextNumber::trimmed(f[std::size_t(m_c.state)]);
        const bool discharging =
            !state.empty() && m_map.dischargeStates.contains(QLatin1Char(state.front()));
        v[1] = discharging ? -std::fabs(v[1]) : std::fabs(v[1]);
    }
    // The plausibility checks run after unit conversion and inversion, so a unit factor that is
    // off by 1000 is caught here.
    if (std::fabs(v[0]) > kMostVolts)
        return fail(
            line,
            TableReader::tr("電圧 %1 V はありえない値です。単位を確かめてください。").arg(v[0]));
    if (std::fabs(v[1]) > kMostMilliamperes)
        return fail(
            line,
            TableReader::tr("電流 %1 mA はありえない値です。単位を確かめてください。").arg(v[1]));
    if (m_c.temperature >= 0 &&
        !number(f, m_c.temperature, line, QT_TRANSLATE_NOOP("TableReader", "温度"), &v[2]))
        return false;
    // The charge and discharge readings stay 0 when their columns are absent.
    double first = 0.0;
    double second = 0.0;
    if (m_c.charge >= 0 &&
        !number(f, m_c.charge, line, QT_TRANSLATE_NOOP("TableReader", "容量"), &first))
        return false;
    if (m_c.discharge >= 0 &&
        !number(f, m_c.discharge, line, QT_TRANSLATE_NOOP("TableReader", "放電量"), &second))
        return false;

    // Where the file tells the clock, times count from the first day's midnight as in our
    // own logs; the elapsed time, where there is one, keeps its finer steps.
    double t = seconds;
    if (clocked) {
        // The first clocked sample fixes the date of its day and that day's midnight. For example,
        // local 200000 gives day 2 and m_dayStart 172800.
        if (!m_any) {
            const double day = std::floor(local / 86400.0);
            std::int64_t y = 0;
            unsigned mo = 0, d = 0;
            TextNumber::civilFromDays(static_cast<std::int64_t>(day), &y, &mo, &d);
            result.log.setStartDate(RecordedLog::CivilDate{int(y), int(mo), int(d)});
            result.log.setTimeBase(RecordedLog::TimeBase::TimeOfDay);
            m_dayStart = day * 86400.0;
            m_firstLocal = local;
            m_firstElapsed = seconds;
        }
        // With an elapsed column, t is the first sample's time of day plus the elapsed time since
        // it, which keeps the elapsed resolution. Otherwise t is the clock less the first
        // midnight. For example, with a first local time of 122400 (midnight 86400) at elapsed 0,
        // a later elapsed time of 60.5 gives t = 36000 + 60.5 = 36060.5.
        t = m_c.time >= 0 && m_map.timeForm != Form::None
                ? (m_firstLocal - m_dayStart) + (seconds - m_firstElapsed)
                : local - m_dayStart;
    } else if (!m_any) {
        result.log.setTimeBase(RecordedLog::TimeBase::Elapsed);
    }
    // A step back beyond kTimeSlack fails the line. A smaller one is clamped to the previous time,
    // so RecordedLog's order check is never reached with a decreasing time.
    if (m_any && t < m_previousTime - kTimeSlack)
        return fail(line, TableReader::tr("時間が戻っています (%1 s の後に %2 s)。")
                              .arg(m_previousTime, 0, 'f', 3)
                              .arg(t, 0, 'f', 3));
    t = std::max(t, m_any ? m_previousTime : t);

    first *= m_map.chargeToMilliampereHours;
    second *= m_map.chargeToMilliampereHours;
    // The counter receives the time, the signed current, the scaled readings and the reset key,
    // and returns the Charge value for this sample.
    v[3] = m_counter.add(t, v[1], first, second, resetKey);
    appendStamp(m_stamp, t);
    result.log.append(t, m_stamp, v);
    // Cycle and step numbers are kept when the file has them, either as columns or through
    // indented rows, and then exactly one is pushed per sample; otherwise they stay empty.
    if (m_c.cycle >= 0 || m_map.sampleIndent > 0)
        m_cycles.push_back(cycle);
    if (m_c.step >= 0 || m_map.sampleIndent > 0)
        m_steps.push_back(step);
    m_previousTime = t;
    m_any = true;
    return true;
}

// Must run after the last sample, since the setters require one number per appended sample.
void Reading::finish()
{
    result.log.setInstrumentCycles(std::move(m_cycles));
    result.log.setInstrumentSteps(std::move(m_steps));
}

} // namespace

// Returns the 1-based line `line` without its line break and trailing CR. A line past the end
// returns a default view with null data, which rows uses to stop; an empty line inside the text
// has non-null data.
std::string_view TableReader::line(std::string_view bytes, int line)
{
    std::size_t pos = 0;
    for (int n = 1; n < line; ++n) {
        const std::size_t lf = bytes.find('\n', pos);
        if (lf == std::string_view::npos)
            return {};
        pos = lf + 1;
    }
    if (pos >= bytes.size())
        return {};
    const std::size_t lf = bytes.find('\n', pos);
    std::string_view text = bytes.substr(pos, lf == std::string_view::npos ? lf : lf - pos);
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    return text;
}

// Splits on the delimiter. A field that opens with a quote runs to its closing quote, so
// delimiters inside it stay, and the quotes remain in the field. For example, a,"b,c",d gives a,
// "b,c" and d. A trailing delimiter adds an empty last field, and an unclosed quote takes the rest
// of the line.
void TableReader::split(std::string_view line, char delimiter, std::vector<std::string_view> *out)
{
    out->clear();
    std::size_t pos = 0;
    for (;;) {
        std::size_t end = 0;
        if (pos < line.size() && line[pos] == '"') {
            const std::size_t close = line.find('"', pos + 1);
            end = close == std::string_view::npos ? line.size() : line.find(delimiter, close + 1);
        } else {
            const void *hit = pos < line.size()
                                  ? std::memchr(line.data() + pos, delimiter, line.size() - pos)
                                  : nullptr;
            end = hit == nullptr ? std::string_view::npos
                                 : std::size_t(static_cast<const char *>(hit) - line.data());
        }
        if (end == std::string_view::npos) {
            out->push_back(line.substr(std::min(pos, line.size())));
            return;
        }
        out->push_back(line.substr(pos, end - pos));
        pos = end + 1;
    }
}

QString TableReader::decode(std::string_view bytes)
{
    const QString utf8 = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    if (!utf8.contains(QChar::ReplacementCharacter))
        return utf8;
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

// A UTF-8 byte order mark is stripped from the first line only. A blank line gives an empty list
// rather than one empty field.
QStringList TableReader::fields(std::string_view bytes, int lineNumber, char delimiter)
{
    std::string_view text = line(bytes, lineNumber);
    if (lineNumber == 1 && text.starts_with("\xef\xbb\xbf"))
        text.remove_prefix(3);
    std::vector<std::string_view> parts;
    split(text, delimiter, &parts);
    QStringList list;
    for (std::string_view part : parts)
        list.append(decode(TextNumber::trimmed(part)));
    if (list.size() == 1 && list.front().isEmpty())
        list.clear();
    return list;
}

// Stops at the first line past the end; a blank line inside the range gives an empty list.
std::vector<QStringList> TableReader::rows(std::string_view bytes, int firstLine, int count,
                                           char delimiter)
{
    std::vector<QStringList> out;
    for (int n = 0; n < count; ++n) {
        if (line(bytes, firstLine + n).data() == nullptr)
            break;
        out.push_back(fields(bytes, firstLine + n, delimiter));
    }
    return out;
}

TableReader::Result TableReader::read(std::string_view bytes, const ColumnMapping &mapping,
                                      const QString &fileName, const Progress &progress,
                                      std::optional<double> startClock)
{
    Reading reading(mapping, fileName, startClock);
    const QStringList header = fields(bytes, mapping.headerLine, mapping.delimiter);
    // When the header does not fit the mapping, the read returns at once with the error in result.
    if (!reading.resolve(header, &reading.result.error))
        return std::move(reading.result);
    // The reserve assumes about 48 bytes per sample line.
    reading.result.log.reserve(bytes.size() / 48 + 1);

    std::size_t pos = 0;
    std::int64_t lineNumber = 0;
    std::size_t nextReport = ProgressStep;
    std::vector<std::string_view> f;
    f.reserve(64);
    while (pos < bytes.size()) {
        // Progress is called at most once per ProgressStep bytes, and a false return discards
        // everything read.
        if (progress && pos >= nextReport) {
            nextReport = pos + ProgressStep;
            if (!progress(pos)) {
                Result cancelled;
                cancelled.cancelled = true;
                return cancelled;
            }
        }
        const void *hit = std::memchr(bytes.data() + pos, '\n', bytes.size() - pos);
        const std::size_t lf = hit == nullptr
                                   ? bytes.size()
                                   : std::size_t(static_cast<const char *>(hit) - bytes.data());
        std::string_view text = bytes.substr(pos, lf - pos);
        // No line break follows this line, so it may have been cut off while the file was being
        // written.
        const bool lastLine = lf >= bytes.size();
        pos = lf + 1;
        ++lineNumber;
        // Lines up to and including the header line are counted but skipped, so the numbers in
        // error messages count from the file's first line.
        if (lineNumber <= mapping.headerLine)
            continue;
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        if (TextNumber::trimmed(text).empty())
            continue;
        split(text, mapping.delimiter, &f);
        // With sampleIndent n, a line whose first n fields are empty is a sample, and fewer
        // leading empty fields make it a cycle row (none empty) or a step row. For example, with
        // indent 2, "5,,," sets cycle 5, ",3,," sets step 3, and ",,4.1,..." is a sample.
        if (mapping.sampleIndent > 0) {
            // A cycle row (no empty leading field) or a step row (one) above its samples.
            int empty = 0;
            while (empty < int(f.size()) && empty < mapping.sampleIndent &&
                   TextNumber::trimmed(f[std::size_t(empty)]).empty())
                ++empty;
            if (empty < mapping.sampleIndent) {
                std::int64_t number = 0;
                const std::string_view field = TextNumber::trimmed(f[std::size_t(empty)]);
                // A row whose number does not parse is passed over.
                if (!TextNumber::parseWhole(field, mapping.decimal, &number))
                    continue; // a repeated header or a label row
                (empty == 0 ? reading.carriedCycle : reading.carriedStep) = number;
                continue;
            }
        }
        // The first bad line ends the read with an empty result that holds only the error, and
        // samples read so far are dropped; the exception is handled just below.
        if (!reading.sample(f, lineNumber)) {
            // A last line without its line break and short of fields was cut off while the
            // file was written: the lines before it stand.
            if (lastLine && reading.m_shortLine && !reading.result.log.empty()) {
                reading.result.warnings.append(
                    TableReader::tr(
                        "「%1」の %2 行目は途中で切れています。その前の行までを読みました。")
                        .arg(fileName)
                        .arg(lineNumber));
                break;
            }
            Result failed;
            failed.error = reading.m_error;
            return failed;
        }
    }
    // Runs only after every line has been read.
    reading.finish();
    // A file that has a header but no sample lines counts as an error.
    if (reading.result.log.empty() && reading.result.error.isEmpty())
        reading.result.error = TableReader::tr("「%1」には測定値の行がありません。").arg(fileName);
    return std::move(reading.result);
}
