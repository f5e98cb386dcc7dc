#pragma once

#include <QLockFile>
#include <QString>

#include <cstdint>
#include <memory>

// One adapter port, one program: the window and the command-line recorder both take a lock
// file named after the port in the user's runtime folder before they open the port, so two
// programs never talk over one bus. A lock left behind by a crashed run is taken over.
class PortLock
{
public:
    explicit PortLock(QString folder = defaultFolder());
    ~PortLock();

    static QString defaultFolder();
    // "serial-1", "usb-3": the port as the recorder's --port names it.
    static QString portName(std::int16_t portType, std::int16_t portNum);

    // True when this process now holds the port's lock (a lock on another port is given up
    // first). False only when another running program holds it; when no lock can be made at
    // all (an unwritable runtime folder), nothing guards the port and this is true.
    bool acquire(std::int16_t portType, std::int16_t portNum);
    void release();

    // After a refused acquire: the program holding the port, "pelgrin-record (PID 1234)".
    const QString &holder() const { return m_holder; }
    QString path(std::int16_t portType, std::int16_t portNum) const;

private:
    QString m_folder;
    QString m_heldPath;
    QString m_holder;
    std::unique_ptr<QLockFile> m_lock;
};
