/*
 * Reads and writes the text form of alarm conditions and decides when a value holds or clears
 * against a threshold. Each quantity's keyword, on-screen name, unit, hysteresis and decimal
 * places come from a single table through info(). The text form carries the quantity, comparison
 * and threshold but not the hold time, which parse leaves at its default.
 */
#include "AlarmCondition.h"

#include <QCoreApplication>

#include <array>
#include <cmath>

namespace {

struct QuantityInfo
{
    AlarmQuantity quantity;
    const char *keyword;
    const char *displayName;
    const char *unit;
    // This value is in the quantity's own unit; clear() adds it to the threshold or subtracts it.
    double hysteresis;
    // The number of digits after the point that formatValue shows.
    int decimals;
};

// The readings' noise sets the hysteresis: a few millivolts, a few milliamperes, half a
// degree, a tenth of a milliampere-hour; time has none.
constexpr std::array<QuantityInfo, 7> kQuantities{{
    {AlarmQuantity::Voltage, "voltage", QT_TRANSLATE_NOOP("AlarmCondition", "電圧"), "V", 0.005, 3},
    {AlarmQuantity::Current, "current", QT_TRANSLATE_NOOP("AlarmCondition", "電流"), "mA", 2.0, 1},
    {AlarmQuantity::Temperature, "temperature", QT_TRANSLATE_NOOP("AlarmCondition", "周囲温度"),
     "°C", 0.5, 1},
    {AlarmQuantity::AccumulatedCharge, "accumulated",
     QT_TRANSLATE_NOOP("AlarmCondition", "積算容量"), "mAh", 0.1, 2},
    {AlarmQuantity::PhaseCharge, "phase-charge",
     QT_TRANSLATE_NOOP("AlarmCondition", "現在の状態の容量"), "mAh", 0.1, 2},
    {AlarmQuantity::RecordingElapsed, "elapsed",
     QT_TRANSLATE_NOOP("AlarmCondition", "記録の経過時間"), "s", 0.0, 0},
    {AlarmQuantity::PhaseEnded, "phase-ended",
     QT_TRANSLATE_NOOP("AlarmCondition", "充電・放電の終了"), "", 0.0, 0},
}};

// This is a linear search of the table. A quantity with no row falls back to the first row,
// voltage, instead of failing.
const QuantityInfo &info(AlarmQuantity quantity)
{
    for (const QuantityInfo &entry : kQuantities) {
        if (entry.quantity == quantity)
            return entry;
    }
    return kQuantities.front();
}

QString tr(const char *text)
{
    return QCoreApplication::translate("AlarmCondition", text);
}

// Callers may pass a null error pointer when they want no reason.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

std::optional<AlarmCondition> AlarmCondition::parse(const QString &text, QString *error)
{
    // Only the bare keyword counts as the event, in any case and with surrounding spaces.
    // "phase-ended<3" is refused further down, because the event keyword is skipped when
    // quantities are matched.
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("phase-ended"), Qt::CaseInsensitive) == 0) {
        AlarmCondition condition;
        condition.quantity = AlarmQuantity::PhaseEnded;
        return condition;
    }
    qsizetype at = -1;
    // Finds the first < or >, and the loop stops as soon as at is set; for "voltage<1.0", at is 7.
    for (qsizetype i = 0; i < trimmed.size() && at < 0; ++i) {
        if (trimmed.at(i) == QLatin1Char('<') || trimmed.at(i) == QLatin1Char('>'))
            at = i;
    }
    // An at of 0 means there is no name before the sign, and -1 means there is no sign at all;
    // both are refused.
    if (at <= 0) {
        setError(error, tr("条件「%1」が読めません。「voltage<1.0」のように、量・< または >・"
                           "しきい値で書いてください。")
                            .arg(trimmed));
        return std::nullopt;
    }
    const QString name = trimmed.left(at).trimmed();
    // Everything after the first sign is taken as the number, so "voltage<<1" gives "<1", which
    // then fails to parse.
    const QString number = trimmed.mid(at + 1).trimmed();
    AlarmCondition condition;
    bool known = false;
    // Keywords are compared without regard to case. phase-ended is skipped because it takes no
    // threshold.
    for (const QuantityInfo &entry : kQuantities) {
        if (entry.quantity != AlarmQuantity::PhaseEnded &&
            name.compare(QLatin1String(entry.keyword), Qt::CaseInsensitive) == 0) {
            condition.quantity = entry.quantity;
            known = true;
        }
    }
    if (!known) {
        setError(error, tr("量「%1」は使えません。voltage、current、temperature、accumulated、"
                           "phase-charge、elapsed、phase-ended のどれかです。")
                            .arg(name));
        return std::nullopt;
    }
    bool ok = false;
    // Text that is not a number is refused, and so are infinite or NaN results.
    condition.threshold = number.toDouble(&ok);
    if (!ok || !std::isfinite(condition.threshold)) {
        setError(error, tr("しきい値「%1」は数値ではありません。").arg(number));
        return std::nullopt;
    }
    condition.comparison =
        trimmed.at(at) == QLatin1Char('<') ? AlarmComparison::Below : AlarmComparison::Above;
    return condition;
}

QString AlarmCondition::text() const
{
    // An event has no comparison or threshold, so only its keyword is written.
    if (isEvent())
        return QLatin1String(info(quantity).keyword);
    // The 'g' format with 12 significant digits writes 1.0 as "1" and 3.3 as "3.3", and parse
    // reads both forms.
    return QLatin1String(info(quantity).keyword) +
           (comparison == AlarmComparison::Below ? QLatin1Char('<') : QLatin1Char('>')) +
           QString::number(threshold, 'g', 12);
}

QString AlarmCondition::description() const
{
    if (isEvent())
        return displayName(quantity);
    // For voltage below 1.0, this gives the voltage display name, "<" and "1.000 V", with the
    // threshold in the quantity's own decimals and unit.
    const QString text =
        QStringLiteral("%1 %2 %3")
            .arg(displayName(quantity),
                 comparison == AlarmComparison::Below ? QStringLiteral("<") : QStringLiteral(">"),
                 formatValue(quantity, threshold));
    // A zero or negative hold time adds nothing. Otherwise the seconds are added in up to six
    // significant digits, so 5 appears as "5".
    if (holdSeconds <= 0.0)
        return text;
    return text + tr("（%1 秒継続）").arg(QString::number(holdSeconds, 'g', 6));
}

bool AlarmCondition::holds(double value) const
{
    // The comparisons are strict, so a value exactly at the threshold does not hold; a NaN value
    // never holds.
    return comparison == AlarmComparison::Below ? value < threshold : value > threshold;
}

bool AlarmCondition::clear(double value) const
{
    const double margin = hysteresis(quantity);
    // To clear, the value must be past the threshold on the other side by at least the margin:
    // voltage<1.0 clears at 1.005 V or more, and temperature>45 at 44.5 °C or less. With a zero
    // margin, as for elapsed time, the threshold itself clears. NaN never clears.
    return comparison == AlarmComparison::Below ? value >= threshold + margin
                                                : value <= threshold - margin;
}

QString AlarmCondition::keyword(AlarmQuantity quantity)
{
    return QLatin1String(info(quantity).keyword);
}

QString AlarmCondition::displayName(AlarmQuantity quantity)
{
    return tr(info(quantity).displayName);
}

QString AlarmCondition::unit(AlarmQuantity quantity)
{
    // Units hold non-ASCII text such as °C, so they are decoded as UTF-8.
    return QString::fromUtf8(info(quantity).unit);
}

double AlarmCondition::hysteresis(AlarmQuantity quantity)
{
    return info(quantity).hysteresis;
}

QString AlarmCondition::formatValue(AlarmQuantity quantity, double value)
{
    // Each quantity has fixed decimals: a current of 12.34 shows as "12.3 mA". phase-ended has an
    // empty unit, so no trailing space is added.
    const QString number = QString::number(value, 'f', info(quantity).decimals);
    const QString suffix = unit(quantity);
    return suffix.isEmpty() ? number : number + QLatin1Char(' ') + suffix;
}
