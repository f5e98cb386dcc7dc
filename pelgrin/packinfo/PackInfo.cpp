/*
 * Supplies the default texts of the pack fields and, for each field, the object name of its
 * control and the caption used in messages. Both come from one table indexed by Field. The table's
 * order must follow the Field enumeration, because at(field) picks the entry by position.
 */
#include "PackInfo.h"

#include <QCoreApplication>

namespace {

struct FieldNames
{
    const char *control;
    const char *caption;
};

constexpr std::array<FieldNames, PackInfo::FieldCount> kNames = {{
    {"cmbPMOD", "PMOD"},
    {"cmbRNAOP", "RNAOP"},
    {"cmbUVEN", "UVEN"},
    {"cmbManufacturer", QT_TRANSLATE_NOOP("PackInfo", "電池メーカー")},
    {"cmbChemistry", QT_TRANSLATE_NOOP("PackInfo", "電池材料")},
    {"txtSenseResistor", QT_TRANSLATE_NOOP("PackInfo", "センス抵抗値")},
    {"txtMonth", QT_TRANSLATE_NOOP("PackInfo", "月")},
    {"txtDay", QT_TRANSLATE_NOOP("PackInfo", "日")},
    {"txtYear", QT_TRANSLATE_NOOP("PackInfo", "年")},
    {"txtScaler", QT_TRANSLATE_NOOP("PackInfo", "100%の容量")},
    {"txtAccumulatedDischarge", QT_TRANSLATE_NOOP("PackInfo", "積算放電量（mA時）")},
}};

} // namespace

PackInfo PackInfo::Defaults()
{
    PackInfo info;
    // Fields not set here, such as the three device setup selectors and the sense resistor, start
    // as empty texts.
    info[txtAccumulatedDischarge] = QStringLiteral("0");
    info[txtMonth] = QStringLiteral("01");
    info[txtDay] = QStringLiteral("01");
    info[txtYear] = QStringLiteral("2005");
    info[txtScaler] = QStringLiteral("0");
    return info;
}

QString PackInfo::controlName(Field field)
{
    return QString::fromLatin1(kNames.at(field).control);
}

QString PackInfo::caption(Field field)
{
    return QCoreApplication::translate("PackInfo", kNames.at(field).caption);
}
