#include "IntervalTable.h"

namespace {

constexpr int kSecond = 1000;
constexpr int kMinute = 60 * kSecond;
constexpr int kFallbackIndex = 3;

QList<IntervalRow> makeRows()
{
    return {
        {QStringLiteral("1 秒"), kSecond, 0, false},
        {QStringLiteral("5 秒"), 5 * kSecond, 0, false},
        {QStringLiteral("10 秒"), 10 * kSecond, 0, false},
        {QStringLiteral("15 秒"), 15 * kSecond, 0, false},
        {QStringLiteral("30 秒"), 30 * kSecond, 0, false},
        {QStringLiteral("1 分"), kMinute, 0, false},
        {QStringLiteral("5 分"), kMinute, 4, false},
        {QStringLiteral("10 分"), kMinute, 9, false},
        {QStringLiteral("15 分"), kMinute, 14, false},
        {QStringLiteral("30 分"), kMinute, 29, false},
        {QStringLiteral("1 時間"), kMinute, 59, false},
        {QStringLiteral("2 時間"), kMinute, 119, false},
        {QStringLiteral("最高速"), 1, 0, true},
    };
}

} // namespace

namespace IntervalTable {

const QList<IntervalRow> &rows()
{
    static const QList<IntervalRow> table = makeRows();
    return table;
}

QStringList texts()
{
    QStringList list;
    for (const IntervalRow &row : rows())
        list << row.text;
    return list;
}

const IntervalRow *find(const QString &text)
{
    for (const IntervalRow &row : rows()) {
        if (row.text == text)
            return &row;
    }
    return nullptr;
}

const IntervalRow &fallback()
{
    return rows().at(kFallbackIndex);
}

} // namespace IntervalTable
