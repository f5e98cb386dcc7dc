#pragma once

#include "LogFileAccess.h"

#include <QFile>

// Log files on the disk: whole files through QSaveFile, changes in place through the file's
// descriptor, unbuffered, so a failed write never leaves bytes waiting in a buffer that
// would hold up the repair after it, and every failure names its system reason.
class DiskLogFileAccess : public LogFileAccess
{
public:
    bool replace(const QString &path, const QByteArray &bytes, QString *reason) override;
    bool open(const QString &path, QString *reason) override;
    qint64 size() override;
    QByteArray read(qint64 position, qint64 count) override;
    bool write(qint64 position, const QByteArray &bytes, QString *reason) override;
    bool truncate(qint64 size, QString *reason) override;
    bool sync(QString *reason) override;
    void close() override;

private:
    QFile m_file;
};
