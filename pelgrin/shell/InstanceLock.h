#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// Keeps a second copy of the program from starting. The lock lives in the per-user
// runtime folder; a lock left behind by a crashed run is recognised and taken over.
class InstanceLock
{
public:
    explicit InstanceLock(QString path = defaultPath());

    static QString defaultPath();

    // False only when another running copy holds the lock. True when this process holds it,
    // and also when no lock can be made at all (then nothing guards against a second copy).
    bool acquire();
    QString path() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
