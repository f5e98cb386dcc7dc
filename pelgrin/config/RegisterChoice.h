#pragma once

#include "DeviceMap.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// One configuration bit of a device register shown as a named choice.
struct RegisterChoice
{
    std::uint8_t mask;
    const char *setText;   // UTF-8 source text, shown (translated) when the bit is 1
    const char *clearText; // UTF-8 source text, shown (translated) when the bit is 0

    QString textFor(int registerValue) const;
    // The register value with this bit set when the text is exactly the text for 1 (case and
    // every character count) and cleared for any other text; the other bits are kept.
    int applyTo(int registerValue, const QString &text) const;
    // The selector's items: the text for 1, then the text for 0.
    QStringList items() const;
};

// The choices of the status register (and its power-on copy) and the special feature register.
namespace RegisterChoices {

inline constexpr RegisterChoice PMOD{DeviceMap::PMOD, QT_TRANSLATE_NOOP("RegisterChoices", "稼働"),
                                     QT_TRANSLATE_NOOP("RegisterChoices", "非稼働")};
inline constexpr RegisterChoice RNAOP{DeviceMap::RNAOP, "39h", "33h"};
inline constexpr RegisterChoice UVEN{DeviceMap::UVEN, QT_TRANSLATE_NOOP("RegisterChoices", "稼働"),
                                     QT_TRANSLATE_NOOP("RegisterChoices", "非稼働")};
inline constexpr RegisterChoice POR{DeviceMap::POR, QT_TRANSLATE_NOOP("RegisterChoices", "設定"),
                                    QT_TRANSLATE_NOOP("RegisterChoices", "クリア")};
inline constexpr RegisterChoice PIO{DeviceMap::PIO, "High", "Low"};

} // namespace RegisterChoices
