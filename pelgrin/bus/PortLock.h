#pragma once

#include <QString>

#include <cstdint>

// One adapter port, one program: the window and the command-line recorder both take a lock
// named after the port before they open it, so two programs never talk over one bus, whoever
// runs them (a desktop user, root, the service's own user). The lock files live in the
// system's lock folder (/run/lock), each made so that any user can take it and holding the
// holder's program, PID and user. The lock itself is the kernel's (flock): it goes with the
// process, so a file left by a crashed run is simply taken over.
class PortLock
{
public:
    explicit PortLock(QString folder = defaultFolder());
    ~PortLock();
    PortLock(const PortLock &) = delete;
    PortLock &operator=(const PortLock &) = delete;

    // PELGRIN_LOCK_DIR when set (tests), else /run/lock where this user may make files
    // there, else the user's runtime folder (a lock among this user's programs only).
    static QString defaultFolder();
    // "serial:1", "usb:3": the port as the recorder's --port names it.
    static QString portName(std::int16_t portType, std::int16_t portNum);

    // True when this process now holds the port's lock; a lock on another port is given up
    // once the new one is held, so a refused change keeps the old port guarded. False only
    // when another running program holds it; when no lock can be made at all (an unwritable
    // folder), nothing guards the port and this is true.
    bool acquire(std::int16_t portType, std::int16_t portNum);
    void release();
    bool holds(std::int16_t portType, std::int16_t portNum) const;

    // After a refused acquire: the program holding the port, "pelgrin-record (PID 1234, user
    // alice)".
    const QString &holder() const { return m_holder; }
    QString path(std::int16_t portType, std::int16_t portNum) const;

private:
    // The lock file's descriptor, made or opened without following links; -1 when none.
    static int openLockFile(const QString &path);
    static QString holderOf(int descriptor);
    static void writeHolder(int descriptor);

    QString m_folder;
    QString m_heldPath;
    QString m_holder;
    int m_descriptor = -1;
};
