/*
 * Lists the report's faces in order of preference and renders the same list as a CSS font-family
 * value, each name in single quotes with sans-serif as the final fallback.
 */
#include "ReportFonts.h"

namespace ReportFonts {

QStringList families()
{
    return {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
            QStringLiteral("IPAexGothic"),      QStringLiteral("IPAGothic"),
            QStringLiteral("VL Gothic"),        QStringLiteral("Droid Sans Fallback"),
            QStringLiteral("DejaVu Sans")};
}

QString css()
{
    QStringList quoted;
    for (const QString &family : families())
        quoted.append(QLatin1Char('\'') + family + QLatin1Char('\''));
    quoted.append(QStringLiteral("sans-serif"));
    return quoted.join(QStringLiteral(", "));
}

} // namespace ReportFonts
