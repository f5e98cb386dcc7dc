#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// One table of a report as plain text: every cell is already the text the viewer shows, unit
// included, so the PDF and the HTML writer only lay it out. Other windows (the markers'
// readout, the comparison of cells) hand their figures over in this form.
struct ReportTable
{
    QString title;
    QStringList headers; // empty for a table of label and value pairs
    std::vector<QStringList> rows;
    // Rows shown in bold (a cycle among its phases); indices into rows.
    std::vector<std::size_t> strongRows;
    // Shown in place of the table when it has no rows ("none").
    QString emptyText;
    // Lines under the table (notes, the meaning of a mark).
    QStringList notes;

    bool strong(std::size_t row) const
    {
        for (std::size_t r : strongRows)
            if (r == row)
                return true;
        return false;
    }
};
