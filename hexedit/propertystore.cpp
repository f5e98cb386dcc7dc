/*
 * Turns the raw values a concrete store gives into typed results, and each reader falls back to
 * its default instead of failing. Colours and fonts get saved forms that a text-only store can
 * hold, and the colour and font readers accept those forms back.
 */
#include "propertystore.h"

#include <cmath>
#include <limits>

PropertyStore::~PropertyStore() = default;

bool PropertyStore::readBool(const QString &key, bool defaultValue) const
{
    // readProperty is asked with an empty QVariant, so an absent key passes through the text and
    // number checks below and ends at defaultValue.
    const QVariant value = readProperty(key, QVariant());
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Text is trimmed and lower-cased, so " TRUE " reads as true. Any other text must parse as an
    // integer, where nonzero means true: "2" gives true and "yes" gives the default.
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    return ok ? number != 0 : defaultValue;
}

int PropertyStore::readInt(const QString &key, int defaultValue) const
{
    const QVariant value = readProperty(key, QVariant());
    // A bool is refused rather than read as 0 or 1, so a key saved as the wrong kind keeps the
    // default.
    if (value.typeId() == QMetaType::Bool)
        return defaultValue;
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    // The value is read as 64-bit first, so a saved 3000000000, which is beyond int's range, gives
    // the default instead of wrapping.
    if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(number);
}

double PropertyStore::readNumber(const QString &key, double defaultValue) const
{
    const QVariant value = readProperty(key, QVariant());
    if (value.typeId() == QMetaType::Bool)
        return defaultValue;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A non-finite result gives the default, so the store cannot put an infinite or NaN value into
    // a property.
    return ok && std::isfinite(number) ? number : defaultValue;
}

QString PropertyStore::readString(const QString &key, const QString &defaultValue) const
{
    const QVariant value = readProperty(key, QVariant());
    // Only strings, byte arrays and plain numbers count as text, and a number comes back in its
    // text form. Bools, colours, lists and empty values give the default.
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toString();
    default:
        return defaultValue;
    }
}

QColor PropertyStore::readColor(const QString &key, const QColor &defaultValue) const
{
    const QVariant value = readProperty(key, QVariant());
    if (value.typeId() == QMetaType::QColor) {
        const QColor color = value.value<QColor>();
        // An invalid QColor saved directly also gives the default.
        return color.isValid() ? color : defaultValue;
    }
    if (value.typeId() == QMetaType::Bool)
        return defaultValue;
    bool ok = false;
    const qlonglong rgb = value.toLongLong(&ok);
    // Anything outside 0..0xFFFFFF, such as -1 or 0x1000000, gives the default. Numeric text such
    // as "255" is accepted because toLongLong parses it.
    if (!ok || rgb < 0 || rgb > 0xFFFFFF)
        return defaultValue;
    // The integer is read as 0xRRGGBB: 0x336699 gives red 0x33, green 0x66 and blue 0x99, fully
    // opaque.
    const auto packed = static_cast<QRgb>(rgb);
    return QColor(qRed(packed), qGreen(packed), qBlue(packed));
}

QFont PropertyStore::readFont(const QString &key, const QFont &defaultValue) const
{
    const QVariant value = readProperty(key, QVariant());
    if (value.typeId() == QMetaType::QFont)
        return value.value<QFont>();
    if (value.typeId() != QMetaType::QString)
        return defaultValue;
    QFont font;
    // Text that QFont::fromString rejects gives the default rather than a half-filled font.
    return font.fromString(value.toString()) ? font : defaultValue;
}

void PropertyStore::writeColor(const QString &key, const QColor &color)
{
    // Only the low 24 bits are kept, so alpha is dropped and the result fits the range readColor
    // accepts.
    writeProperty(key, static_cast<int>(color.rgb() & 0xFFFFFFu));
}

void PropertyStore::writeFont(const QString &key, const QFont &font)
{
    writeProperty(key, font.toString());
}
