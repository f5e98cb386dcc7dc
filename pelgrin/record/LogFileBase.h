#pragma once

#include <QString>

// The base path a recording writes to. A recording never replaces an earlier one: when the
// base's file (or its first roll-over file) exists, "-2", "-3", ... is added to the base.
namespace LogFileBase {

QString Unused(const QString &base);

} // namespace LogFileBase
