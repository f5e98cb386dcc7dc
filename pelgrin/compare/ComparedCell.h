#pragma once

#include "BatteryAnalysis.h"
#include "CellSummary.h"
#include "FileFormat.h"
#include "RecordedLog.h"

#include <QString>
#include <QStringList>

// One cell of a comparison: its recording (a file, or the series its first file begins),
// the cycle analysis of it and the row that sums it up. The name is the file's until the user
// gives another.
struct ComparedCell
{
    QString name;
    QStringList files;
    FileFormat::Kind format = FileFormat::Kind::Unknown;
    RecordedLog log;
    BatteryAnalysis::Result analysis;
    CellSummary summary;

    // Renames the cell and its row alike.
    void rename(const QString &newName)
    {
        name = newName;
        summary.name = newName.toStdString();
    }
};
