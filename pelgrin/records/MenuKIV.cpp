#include "MenuKIV.h"

#include "NumericValue.h"
#include "SettingsStore.h"

#include <cmath>
#include <limits>

namespace {

const QString kApplication = QStringLiteral("KIV");
const QString kSection = QStringLiteral("Settings");
const QString kRatedCapacity = QStringLiteral("RatedCapacity");
const QString kStandardPower = QStringLiteral("StandardPower");

// A stored number beyond single precision is kept at the largest single value, never
// turned into infinity by the conversion.
float singleFrom(const QString &text)
{
    const double value = NumericValue(text.toStdString());
    const double largest = std::numeric_limits<float>::max();
    if (value > largest)
        return std::numeric_limits<float>::max();
    if (value < -largest)
        return std::numeric_limits<float>::lowest();
    return static_cast<float>(value);
}

} // namespace

namespace MenuKIV {

KivSettings LoadSettings()
{
    auto store = OpenSettingsStore(kApplication);
    store->beginGroup(kSection);
    KivSettings settings;
    settings.RatedCapacity =
        singleFrom(store->value(kRatedCapacity, QStringLiteral("520")).toString());
    settings.StandardPower =
        singleFrom(store->value(kStandardPower, QStringLiteral("1.8")).toString());
    return settings;
}

void SaveSettings(const KivSettings &settings)
{
    auto store = OpenSettingsStore(kApplication);
    store->beginGroup(kSection);
    store->setValue(kRatedCapacity, SettingText(settings.RatedCapacity));
    store->setValue(kStandardPower, SettingText(settings.StandardPower));
    store->endGroup();
    store->sync();
}

QString SettingText(float value)
{
    const double wide = static_cast<double>(value);
    QString text = QString::number(wide, 'g', 7);
    // Large or tiny values would come out with an exponent; the store keeps plain decimals.
    if (text.contains(QLatin1Char('e'))) {
        const int digitsBeforePoint =
            wide == 0.0 ? 1 : static_cast<int>(std::floor(std::log10(std::fabs(wide)))) + 1;
        double rounded = wide;
        if (digitsBeforePoint > 7) {
            const double step = std::pow(10.0, digitsBeforePoint - 7);
            rounded = std::round(wide / step) * step;
        }
        text = QString::number(rounded, 'f', std::max(0, 7 - digitsBeforePoint));
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
    }
    return text;
}

} // namespace MenuKIV
