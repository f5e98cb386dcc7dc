#pragma once

#include "ReportContent.h"

#include <QString>

// A report as one self-contained HTML page for a lab's wiki: UTF-8, the styles in the page,
// every chart as inline SVG, nothing fetched from elsewhere. The PDF writer lays out the same
// page, with its charts as references it draws itself.
class HtmlReportWriter
{
public:
    enum class Charts
    {
        InlineSvg,
        // <img src="chart:N">: the PDF writer's text document draws chart N in its place.
        References
    };

    static QString html(const ReportContent &content, Charts charts = Charts::InlineSvg);
    // Written whole or not at all; false with a reason.
    static bool write(const ReportContent &content, const QString &path, QString *reason);

    static QString chartReference(std::size_t index);

private:
    static QString table(const ReportTable &table, int level);
};
