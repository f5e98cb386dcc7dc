#include "RegisterChoice.h"

#include <QCoreApplication>

namespace {

// The selectors show the texts in the program's language, and read them back in it too.
QString shown(const char *text)
{
    return QCoreApplication::translate("RegisterChoices", text);
}

} // namespace

QString RegisterChoice::textFor(int registerValue) const
{
    return shown((registerValue & mask) != 0 ? setText : clearText);
}

int RegisterChoice::applyTo(int registerValue, const QString &text) const
{
    if (text == shown(setText))
        return registerValue | mask;
    return registerValue & ~static_cast<int>(mask);
}

QStringList RegisterChoice::items() const
{
    return {shown(setText), shown(clearText)};
}
