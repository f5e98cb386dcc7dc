#pragma once

#include "ColumnMapping.h"

#include <QSettings>

#include <vector>

// The user's column mappings kept by name (settings group ColumnMappings), so the next table
// of the same lab layout is read with one choice.
namespace MappingProfiles {

std::vector<ColumnMapping> load();
// Adds `mapping` under its name, replacing one of the same name.
void store(const ColumnMapping &mapping);
std::vector<ColumnMapping> load(QSettings &settings);
void store(QSettings &settings, const ColumnMapping &mapping);

} // namespace MappingProfiles
