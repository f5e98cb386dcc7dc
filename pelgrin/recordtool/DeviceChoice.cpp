#include "DeviceChoice.h"

#include "DeviceState.h"

#include <QCoreApplication>
#include <QStringList>

namespace DeviceChoice {

namespace {

// The device number 1..8 the choice names among `positions`, or 0.
int chosenNumber(const RomList &found, const std::vector<std::uint16_t> &positions,
                 const QString &choice)
{
    if (choice.isEmpty())
        return 1;
    if (choice.size() == 1) {
        const int number = choice.toInt();
        return number >= 1 && static_cast<std::size_t>(number) <= positions.size() ? number : 0;
    }
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (RomText(found.at(positions.at(i))) == choice)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

QString foundList(const RomList &found, const std::vector<std::uint16_t> &positions)
{
    QStringList lines;
    for (std::size_t i = 0; i < positions.size(); ++i)
        lines << QStringLiteral("  %1  %2").arg(i + 1).arg(RomText(found.at(positions.at(i))));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

bool Select(const RomList &found, const QString &choice, DeviceState &state, QString *problem)
{
    const std::vector<std::uint16_t> positions = MonitorPositions(found);
    if (positions.empty()) {
        *problem = QCoreApplication::translate("DeviceChoice", "バスに KR-7400 が見つかりません。");
        return false;
    }
    const int number = chosenNumber(found, positions, choice);
    if (number == 0) {
        *problem = QCoreApplication::translate(
                       "DeviceChoice", "KR-7400「%1」はバスにありません。見つかったもの:\n%2")
                       .arg(choice, foundList(found, positions));
        return false;
    }
    state.DeviceROMIndex.fill(0);
    for (std::size_t i = 0; i < positions.size(); ++i)
        state.DeviceROMIndex(static_cast<std::int64_t>(i) + 1) = positions.at(i);
    state.SelectedDevice = static_cast<std::int16_t>(number);
    return true;
}

} // namespace DeviceChoice
