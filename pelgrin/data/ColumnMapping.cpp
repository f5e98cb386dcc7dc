/*
 * Turns a ColumnMapping into JSON and back, and into readable lines for display. The enum names
 * below are the stored text. fromJson falls back to the struct's defaults for any key that is
 * missing, malformed or out of range, so a saved profile with odd values still loads. A mapping
 * whose factors are non-zero, whose header line is 1 or more, whose indent is 0 to 2 and whose
 * separators are single ASCII characters reads back equal to what toJson wrote.
 */
#include "ColumnMapping.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ColumnMapping", text);
}

// These strings are what profiles store, so renaming one makes saved profiles with that form load
// as the fallback. The return after the switch covers values outside the enum.
const char *timeFormName(ColumnMapping::TimeForm form)
{
    switch (form) {
    case ColumnMapping::TimeForm::Seconds:
        return "seconds";
    case ColumnMapping::TimeForm::Minutes:
        return "minutes";
    case ColumnMapping::TimeForm::Hours:
        return "hours";
    case ColumnMapping::TimeForm::Duration:
        return "duration";
    case ColumnMapping::TimeForm::StepDuration:
        return "step-duration";
    case ColumnMapping::TimeForm::None:
        return "none";
    }
    return "seconds";
}

const char *chargeFormName(ColumnMapping::ChargeForm form)
{
    switch (form) {
    case ColumnMapping::ChargeForm::None:
        return "none";
    case ColumnMapping::ChargeForm::Net:
        return "net";
    case ColumnMapping::ChargeForm::ChargeAndDischarge:
        return "charge-and-discharge";
    case ColumnMapping::ChargeForm::PerStep:
        return "per-step";
    case ColumnMapping::ChargeForm::SignedPerStep:
        return "signed-per-step";
    }
    return "none";
}

// Tries every value from 0 through `last`. It relies on the enum being numbered contiguously from
// 0 in declaration order. For example "per-step" gives PerStep, and any unknown or empty text
// gives `fallback`.
template <typename Enum, typename NameOf>
Enum enumFrom(const QString &text, Enum fallback, Enum last, NameOf nameOf)
{
    for (int i = 0; i <= int(last); ++i)
        if (text == QLatin1String(nameOf(Enum(i))))
            return Enum(i);
    return fallback;
}

// Only a one-character ASCII string is accepted: "", "ab" or a non-ASCII character all give
// `fallback`.
char charFrom(const QJsonValue &value, char fallback)
{
    const QString text = value.toString();
    return text.size() == 1 && text.at(0).unicode() < 0x80 ? char(text.at(0).unicode()) : fallback;
}

} // namespace

// Only columns the mapping names produce a line. The QT_TRANSLATE_NOOP texts are marked for
// extraction and translated at use through tr.
QStringList ColumnMapping::describe() const
{
    QStringList lines;
    const auto add = [&lines](const QString &column, const QString &meaning) {
        if (!column.isEmpty())
            lines.append(QStringLiteral("%1 → %2").arg(column, meaning));
    };
    // Indexed by int(timeForm), so the order must match TimeForm's declaration order, Seconds
    // through None.
    static const char *const timeMeaning[] = {
        QT_TRANSLATE_NOOP("ColumnMapping", "経過時間 (s)"),
        QT_TRANSLATE_NOOP("ColumnMapping", "経過時間 (min)"),
        QT_TRANSLATE_NOOP("ColumnMapping", "経過時間 (h)"),
        QT_TRANSLATE_NOOP("ColumnMapping", "経過時間 (時:分:秒)"),
        QT_TRANSLATE_NOOP("ColumnMapping", "ステップ内の経過時間 (時:分:秒、ステップごとに加算)"),
        QT_TRANSLATE_NOOP("ColumnMapping", "なし")};
    add(time, tr(timeMeaning[int(timeForm)]));
    add(clock, clockForm == ClockForm::UnixSeconds ? tr("時刻 (UTC、1970 年からの秒)")
                                                   : tr("時刻 (日付と時刻、この計算機の地方時)"));
    add(voltage, tr("電圧 (V の %1 倍)").arg(voltageToVolts));
    add(current,
        (currentInverted ? tr("電流 (mA の %1 倍、放電が正)") : tr("電流 (mA の %1 倍、充電が正)"))
            .arg(currentToMilliamperes));
    // The discharge letters are shown exactly as stored.
    add(state, tr("状態 (「%1」は放電)").arg(dischargeStates));
    add(temperature, tr("周囲温度 (℃)"));
    // The discharge column is listed only under ChargeAndDischarge, even if another form leaves it
    // set.
    switch (chargeForm) {
    case ChargeForm::None:
        break;
    case ChargeForm::Net:
        add(charge, tr("積算容量 (mAh の %1 倍、累積)").arg(chargeToMilliampereHours));
        break;
    case ChargeForm::ChargeAndDischarge:
        add(charge, tr("充電量 (mAh の %1 倍)").arg(chargeToMilliampereHours));
        add(discharge, tr("放電量 (mAh の %1 倍)").arg(chargeToMilliampereHours));
        break;
    case ChargeForm::PerStep:
        add(charge, tr("ステップごとの容量 (mAh の %1 倍)").arg(chargeToMilliampereHours));
        break;
    case ChargeForm::SignedPerStep:
        add(charge, tr("区切りごとの容量 (mAh の %1 倍、符号付き)").arg(chargeToMilliampereHours));
        break;
    }
    add(resetColumn, tr("容量の区切り"));
    add(cycle, tr("機器のサイクル番号"));
    add(step, tr("機器のステップ番号"));
    return lines;
}

QJsonObject ColumnMapping::toJson() const
{
    QJsonObject json;
    json[QStringLiteral("name")] = name;
    // Delimiter and decimal are stored as one-character strings, which charFrom reads back.
    json[QStringLiteral("delimiter")] = QString(QLatin1Char(delimiter));
    json[QStringLiteral("decimal")] = QString(QLatin1Char(decimal));
    json[QStringLiteral("headerLine")] = headerLine;
    json[QStringLiteral("sampleIndent")] = sampleIndent;
    json[QStringLiteral("time")] = time;
    json[QStringLiteral("timeForm")] = QLatin1String(timeFormName(timeForm));
    json[QStringLiteral("clock")] = clock;
    json[QStringLiteral("clockForm")] = clockForm == ClockForm::UnixSeconds
                                            ? QStringLiteral("unix-seconds")
                                            : QStringLiteral("local-date-time");
    json[QStringLiteral("voltage")] = voltage;
    json[QStringLiteral("voltageToVolts")] = voltageToVolts;
    json[QStringLiteral("current")] = current;
    json[QStringLiteral("currentToMilliamperes")] = currentToMilliamperes;
    json[QStringLiteral("currentInverted")] = currentInverted;
    json[QStringLiteral("state")] = state;
    json[QStringLiteral("dischargeStates")] = dischargeStates;
    json[QStringLiteral("temperature")] = temperature;
    json[QStringLiteral("charge")] = charge;
    json[QStringLiteral("discharge")] = discharge;
    json[QStringLiteral("chargeForm")] = QLatin1String(chargeFormName(chargeForm));
    json[QStringLiteral("chargeToMilliampereHours")] = chargeToMilliampereHours;
    json[QStringLiteral("cycle")] = cycle;
    json[QStringLiteral("step")] = step;
    json[QStringLiteral("resetColumn")] = resetColumn;
    return json;
}

ColumnMapping ColumnMapping::fromJson(const QJsonObject &json)
{
    ColumnMapping m;
    const auto text = [&json](const char *key) {
        return json.value(QLatin1String(key)).toString();
    };
    // A missing, non-numeric or zero factor gives `fallback`, so "voltageToVolts": 0 reads as 1.0
    // and a factor of zero can never be loaded.
    const auto number = [&json](const char *key, double fallback) {
        const double v = json.value(QLatin1String(key)).toDouble(fallback);
        return v == 0.0 ? fallback : v;
    };
    m.name = text("name");
    m.delimiter = charFrom(json.value(QStringLiteral("delimiter")), ',');
    m.decimal = charFrom(json.value(QStringLiteral("decimal")), '.');
    // headerLine is at least 1 and sampleIndent is limited to 0..2, so a stored indent of 5
    // becomes 2.
    m.headerLine = std::max(1, json.value(QStringLiteral("headerLine")).toInt(1));
    m.sampleIndent = std::clamp(json.value(QStringLiteral("sampleIndent")).toInt(0), 0, 2);
    m.time = text("time");
    m.timeForm = enumFrom(text("timeForm"), TimeForm::Seconds, TimeForm::None, timeFormName);
    m.clock = text("clock");
    // Any text other than "unix-seconds", including a missing key, means LocalDateTime.
    m.clockForm = text("clockForm") == QLatin1String("unix-seconds") ? ClockForm::UnixSeconds
                                                                     : ClockForm::LocalDateTime;
    m.voltage = text("voltage");
    m.voltageToVolts = number("voltageToVolts", 1.0);
    m.current = text("current");
    m.currentToMilliamperes = number("currentToMilliamperes", 1.0);
    // A missing key reads as false, meaning charge current is positive.
    m.currentInverted = json.value(QStringLiteral("currentInverted")).toBool();
    m.state = text("state");
    m.dischargeStates = text("dischargeStates");
    m.temperature = text("temperature");
    m.charge = text("charge");
    m.discharge = text("discharge");
    m.chargeForm =
        enumFrom(text("chargeForm"), ChargeForm::None, ChargeForm::SignedPerStep, chargeFormName);
    m.chargeToMilliampereHours = number("chargeToMilliampereHours", 1.0);
    m.cycle = text("cycle");
    m.step = text("step");
    m.resetColumn = text("resetColumn");
    return m;
}

// An unreadable file, invalid JSON or a top-level array gives none. An object with no known keys
// still yields a default mapping.
std::optional<ColumnMapping> ColumnMapping::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll());
    if (!json.isObject())
        return std::nullopt;
    return fromJson(json.object());
}
