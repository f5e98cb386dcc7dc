#include "RomList.h"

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
