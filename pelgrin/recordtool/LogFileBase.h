#pragma once

#include <QString>

// The base path a recording writes to. A recording never replaces an earlier one: when the
// base's file (or its first roll-over file) exists, "-2", "-3", ... is added to the base.
namespace LogFileBase {

QString Unused(const QString &base);
// Makes the file (and its folder) holding the header alone, as a complete item, so that a
// file that cannot be written is known at the start and not a flush later, which at a long
// interval is days; the recording's first write replaces it whole. False with the reason.
bool Create(const QString &fileName, QString *reason);

} // namespace LogFileBase
