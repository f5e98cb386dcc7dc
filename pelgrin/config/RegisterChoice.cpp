#include "RegisterChoice.h"

QString RegisterChoice::textFor(int registerValue) const
{
    return QString::fromUtf8((registerValue & mask) != 0 ? setText : clearText);
}

int RegisterChoice::applyTo(int registerValue, const QString &text) const
{
    if (text == QString::fromUtf8(setText))
        return registerValue | mask;
    return registerValue & ~static_cast<int>(mask);
}

QStringList RegisterChoice::items() const
{
    return {QString::fromUtf8(setText), QString::fromUtf8(clearText)};
}
