#include "PackInfo.h"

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
    {"cmbManufacturer", "電池メーカー"},
    {"cmbChemistry", "電池材料"},
    {"txtSenseResistor", "センス抵抗値"},
    {"txtMonth", "月"},
    {"txtDay", "日"},
    {"txtYear", "年"},
    {"txtScaler", "100%の容量"},
    {"txtAccumulatedDischarge", "積算放電量（mA時）"},
}};

} // namespace

PackInfo PackInfo::Defaults()
{
    PackInfo info;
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
    return QString::fromUtf8(kNames.at(field).caption);
}
