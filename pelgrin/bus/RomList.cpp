#include "RomList.h"

#include "DeviceMap.h"

template <typename Bytes> static QString hexDigitsHighFirst(const Bytes &bytes)
{
    QString text;
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it)
        text +=
            QStringLiteral("%1").arg(static_cast<unsigned>(*it) & 0xFFu, 2, 16, QLatin1Char('0'));
    return text.toUpper();
}

QString RomText(const RomRecord &rom)
{
    return hexDigitsHighFirst(rom);
}

QString ByteBlockText(const ByteBlock &block)
{
    return hexDigitsHighFirst(block);
}

bool FoundAnything(const RomList &list)
{
    return list.size() > 1 && list.at(1).at(0) != 0;
}

std::vector<std::uint16_t> MonitorPositions(const RomList &list)
{
    std::vector<std::uint16_t> positions;
    const auto room = static_cast<std::size_t>(DeviceMap::LastDevice);
    for (std::size_t i = 1; i < list.size() && positions.size() < room; ++i) {
        if (DeviceMap::IsMonitorFamily(list.at(i).at(0)))
            positions.push_back(static_cast<std::uint16_t>(i));
    }
    return positions;
}
