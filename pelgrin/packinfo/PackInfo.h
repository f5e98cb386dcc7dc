#pragma once

#include <QString>

#include <array>
#include <cstddef>

// The descriptive texts of a battery pack as the "電池情報" page holds them, one per control.
// They are free text: nothing here checks, converts or limits them.
struct PackInfo
{
    // In the order of the pack information file; each name is its control's objectName.
    enum Field : std::size_t
    {
        cmbPMOD,
        cmbRNAOP,
        cmbUVEN,
        cmbManufacturer,
        cmbChemistry,
        txtSenseResistor,
        txtMonth,
        txtDay,
        txtYear,
        txtScaler,
        txtAccumulatedDischarge,
        FieldCount
    };

    std::array<QString, FieldCount> texts;

    QString &operator[](Field field) { return texts.at(field); }
    const QString &operator[](Field field) const { return texts.at(field); }
    bool operator==(const PackInfo &) const = default;

    // The texts every control starts with.
    static PackInfo Defaults();
    static QString controlName(Field field);
    // How the user knows the field, for messages about it.
    static QString caption(Field field);
};
