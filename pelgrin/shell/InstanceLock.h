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

    // True when this process now holds the lock (or already held it).
    bool acquire();
    QString path() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
