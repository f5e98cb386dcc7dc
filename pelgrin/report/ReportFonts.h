#pragma once

#include <QString>
#include <QStringList>

// The type faces of a report, named rather than left to the system's choice, so the PDF
// embeds a face that holds Japanese: the Noto CJK faces the package recommends first, then
// other common Japanese faces, then a face every Debian system has (which then shows Latin
// text only).
namespace ReportFonts {

QStringList families();
// The same list as a CSS font-family value.
QString css();

} // namespace ReportFonts
