#pragma once

#include <QString>

class QFileDevice;

// Why a file operation failed, in words the user reads in a message. The causes a user can
// act on (a full disk, a quota, a read-only disk, missing permission) have their own text;
// any other failure gives the system's own description, never an empty or unknown reason.
namespace FileErrorText {

// The reason for the system error number of a failed call.
QString fromErrno(int errorNumber);
// The reason a Qt file (QFile, QSaveFile) gives after a failed call.
QString fromDevice(const QFileDevice &file);
// What a full disk is called in every message.
QString noSpace();

} // namespace FileErrorText
