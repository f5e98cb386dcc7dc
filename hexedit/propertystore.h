#pragma once

#include "quillet_global.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariant>

// Where a host keeps the saved properties of a control: named keys to values.
// The typed readers never trust what they find: a value that is absent, of the wrong kind or
// out of range gives the default, so a damaged store cannot break a control.
class QUILLET_EXPORT PropertyStore
{
public:
    virtual ~PropertyStore();

    // The value saved under key, or defaultValue when the key is absent.
    virtual QVariant readProperty(const QString &key, const QVariant &defaultValue) const = 0;
    virtual void writeProperty(const QString &key, const QVariant &value) = 0;

    bool readBool(const QString &key, bool defaultValue) const;
    int readInt(const QString &key, int defaultValue) const;
    // Finite numbers only.
    double readNumber(const QString &key, double defaultValue) const;
    QString readString(const QString &key, const QString &defaultValue) const;
    // A QColor, or an integer 0xRRGGBB as writeColor stores it.
    QColor readColor(const QString &key, const QColor &defaultValue) const;
    // A QFont, or the text form QFont::toString gives.
    QFont readFont(const QString &key, const QFont &defaultValue) const;

    // Colours are saved as 0xRRGGBB integers and fonts as text, so stores that keep only
    // text (settings files) hold them readably.
    void writeColor(const QString &key, const QColor &color);
    void writeFont(const QString &key, const QFont &font);
};
