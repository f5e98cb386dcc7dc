/*
 * Builds the report's HTML from a ReportContent in a fixed order: title, identity and procedure
 * sections, the phase, alarm and gap tables, cycle results, charts, optional marker and comparison
 * tables, and the footer. table renders each ReportTable as a heading, a bordered table or its
 * empty text, followed by its notes. Charts go in as inline SVG for a browser, or as chart:N image
 * references that the PDF writer's text document fills. write saves the page as UTF-8.
 */
#include "HtmlReportWriter.h"

#include "ChartLayout.h"
#include "FileErrorText.h"
#include "ReportFonts.h"
#include "SvgChart.h"

#include <QSaveFile>

namespace {

QString esc(const QString &text)
{
    // Escapes markup first, then turns line breaks into <br/> so multi-line text keeps its lines.
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
}

// A browser gets the faces by name and a column of a readable width; the PDF's text document
// takes the page's width and its own default font, which names the faces too.
QString styles(bool browser)
{
    return QStringLiteral(
               "body { %1font-size: 9pt; color: #111;%2 }\n"
               "h1 { font-size: 16pt; margin-bottom: 0; }\n"
               "h2 { font-size: 12pt; margin-top: 14pt; border-bottom: 1px solid #888; }\n"
               "h3 { font-size: 10pt; margin-top: 10pt; margin-bottom: 3pt; }\n"
               "table { border-collapse: collapse; font-size: 7.5pt; }\n"
               "th { background-color: #e8e8e8; font-weight: bold; text-align: center; }\n"
               "td.label { background-color: #f2f2f2; font-weight: bold; }\n"
               "tr.strong td { font-weight: bold; }\n"
               "p.sub { font-size: 10pt; color: #444; margin-top: 2pt; }\n"
               "p.note { font-size: 7.5pt; color: #444; margin: 1pt 0; }\n"
               "p.empty { color: #444; }\n"
               "p.footer { font-size: 7pt; color: #666; margin-top: 14pt; }\n"
               "div.chart { margin: 8pt 0; }\n")
        .arg(browser ? QStringLiteral("font-family: %1; ").arg(ReportFonts::css()) : QString(),
             browser ? QStringLiteral(" max-width: 60em; margin: 1em auto;") : QString());
}

// Tables with more headers than this get the smaller face and smaller cell padding.
constexpr qsizetype kWideColumns = 8;

} // namespace

QString HtmlReportWriter::chartReference(std::size_t index)
{
    return QStringLiteral("chart:%1").arg(index);
}

QString HtmlReportWriter::table(const ReportTable &table, int level)
{
    QString out;
    if (!table.title.isEmpty())
        out += QStringLiteral("<h%1>%2</h%1>\n").arg(level).arg(esc(table.title));
    // Rows, not headers, decide emptiness: a table with headers but no rows shows only its
    // emptyText, then its notes.
    if (table.rows.empty()) {
        out += QStringLiteral("<p class=\"empty\">%1</p>\n").arg(esc(table.emptyText));
    } else {
        // A table of many columns (the cycle table) in a smaller face, so that it fits A4
        // with every header word whole.
        const bool wide = table.headers.size() > kWideColumns;
        out += QStringLiteral(
                   "<table border=\"1\" cellspacing=\"0\" cellpadding=\"%1\" style=\"border-color: "
                   "#999; border-style: solid;%2\">\n")
                   .arg(wide ? 2 : 3)
                   .arg(wide ? QStringLiteral(" font-size: 7pt;") : QString());
        if (!table.headers.isEmpty()) {
            out += QStringLiteral("<thead><tr>");
            for (const QString &h : table.headers)
                out += QStringLiteral("<th>%1</th>").arg(esc(h));
            out += QStringLiteral("</tr></thead>\n");
        }
        out += QStringLiteral("<tbody>\n");
        // Without headers, each row is read as a name and its values, and the first cell is styled
        // as a label.
        const bool pairs = table.headers.isEmpty();
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            out +=
                table.strong(r) ? QStringLiteral("<tr class=\"strong\">") : QStringLiteral("<tr>");
            const QStringList &row = table.rows[r];
            for (qsizetype c = 0; c < row.size(); ++c) {
                // The row's name ("Cycle 1") on one line, as the viewer's table shows it.
                const QString cell =
                    pairs && c == 0  ? QStringLiteral("<td class=\"label\">%1</td>")
                    : wide && c == 0 ? QStringLiteral("<td style=\"white-space: nowrap;\">%1</td>")
                                     : QStringLiteral("<td>%1</td>");
                out += cell.arg(esc(row.at(c)));
            }
            out += QStringLiteral("</tr>\n");
        }
        out += QStringLiteral("</tbody></table>\n");
    }
    for (const QString &note : table.notes)
        out += QStringLiteral("<p class=\"note\">%1</p>\n").arg(esc(note));
    return out;
}

QString HtmlReportWriter::html(const ReportContent &c, Charts charts)
{
    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\"/>\n"
                          "<title>%2</title>\n<style>\n%3</style>\n</head>\n<body>\n")
               .arg(esc(c.language), esc(c.title), styles(charts == Charts::InlineSvg));
    out += QStringLiteral("<h1>%1</h1>\n").arg(esc(c.title));
    if (!c.subtitle.isEmpty())
        out += QStringLiteral("<p class=\"sub\">%1</p>\n").arg(esc(c.subtitle));
    out += QStringLiteral("<h2>%1</h2>\n").arg(esc(c.identityHeading));
    out += table(c.identity, 3);
    out += QStringLiteral("<h2>%1</h2>\n").arg(esc(c.procedureHeading));
    out += table(c.procedure, 3);
    // These tables carry their own titles, which become h3 headings within the procedure section.
    for (const ReportTable *t : {&c.phases, &c.alarms, &c.gaps})
        out += table(*t, 3);
    out += QStringLiteral("<h2>%1</h2>\n").arg(esc(c.resultsHeading));
    out += table(c.cycles, 3);
    // Chart i's reference uses the index that ChartObject matches against, so the drawings handed
    // to it must follow content.charts order.
    for (std::size_t i = 0; i < c.charts.size(); ++i) {
        out += QStringLiteral("<div class=\"chart\">");
        if (charts == Charts::InlineSvg)
            out += SvgChart::svg(ChartLayout::draw(c.charts[i]));
        else
            out += QStringLiteral("<img src=\"%1\"/>").arg(chartReference(i));
        out += QStringLiteral("</div>\n");
    }
    if (c.markers)
        out += table(*c.markers, 3);
    if (c.comparison)
        out += table(*c.comparison, 3);
    out += QStringLiteral("<p class=\"footer\">%1</p>\n</body>\n</html>\n").arg(esc(c.footer));
    return out;
}

bool HtmlReportWriter::write(const ReportContent &content, const QString &path, QString *reason)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failure leaves
    // any existing file untouched.
    const QByteArray bytes = html(content).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *reason = FileErrorText::fromDevice(file);
        return false;
    }
    return true;
}
