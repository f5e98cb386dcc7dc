#pragma once

#include "RecordedLog.h"

#include <QString>
#include <QStringList>

// A synthetic test of three and a half cycles at one sample every ten seconds: the recording
// begins inside a discharge (a partial first cycle) and stops once for twenty minutes, at rest.
namespace ReportFixture {

RecordedLog recording();
// The recording as two Pelgrin log files in `folder` (a new one after the stop), with an
// events file beside the first holding one alarm; the logs' paths.
QStringList writeLogs(const QString &folder);
// The text pdftotext gives for a PDF file, empty (with `error` set) when it could not run.
QString pdfText(const QString &pdf, QString *error);
// Output of a poppler tool, empty when it could not run.
QString run(const QString &program, const QStringList &arguments);

} // namespace ReportFixture
