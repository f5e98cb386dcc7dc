#pragma once

#include <QByteArray>
#include <QString>

// The file operations a log flush needs. The program works on the disk; tests put a
// writer here that stops after a chosen number of bytes, as a crash or a full disk would.
// Every operation that can fail gives the reason.
class LogFileAccess
{
public:
    virtual ~LogFileAccess() = default;

    // Creates or replaces the file with these bytes; the old file stays whole if this fails.
    virtual bool replace(const QString &path, const QByteArray &bytes, QString *reason) = 0;

    // Opens an existing file to change it in place; false when it does not exist.
    virtual bool open(const QString &path, QString *reason) = 0;
    // Of the open file.
    virtual qint64 size() = 0;
    virtual QByteArray read(qint64 position, qint64 count) = 0;
    virtual bool write(qint64 position, const QByteArray &bytes, QString *reason) = 0;
    virtual bool truncate(qint64 size, QString *reason) = 0;
    // Puts what was written on the disk before anything written later.
    virtual bool sync(QString *reason) = 0;
    virtual void close() = 0;
};
