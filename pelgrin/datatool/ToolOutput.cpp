/*
 * Writes UTF-8 text to a C stream, flushing after each write, prefixes error lines with the
 * program's name, and lays rows of cells out as an aligned table.
 */
#include "ToolOutput.h"

#include <QByteArray>

#include <algorithm>

void ToolOutput::print(std::FILE *out, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), out);
    std::fflush(out);
}

void ToolOutput::fail(std::FILE *err, const QString &text)
{
    print(err, QStringLiteral("pelgrin-data: ") + text + QLatin1Char('\n'));
}

QString ToolOutput::aligned(const std::vector<QStringList> &rows)
{
    // First pass: widths grows whenever a row has more cells than any before, so ragged rows are
    // allowed.
    std::vector<qsizetype> widths;
    for (const QStringList &row : rows)
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (std::size_t(c) >= widths.size())
                widths.push_back(0);
            widths[std::size_t(c)] = std::max(widths[std::size_t(c)], row.at(c).size());
        }
    QString text;
    for (const QStringList &row : rows) {
        QString line;
        for (qsizetype c = 0; c < row.size(); ++c)
            line += row.at(c).leftJustified(c + 1 < row.size() ? widths[std::size_t(c)] : 0) +
                    (c + 1 < row.size() ? QStringLiteral("  ") : QString());
        // An empty last cell still leaves the padding and separator before it, which are trimmed
        // here.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        text += line + QLatin1Char('\n');
    }
    return text;
}
