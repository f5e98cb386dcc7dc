#pragma once

#include <QObject>
#include <QString>

// The answer of the secret store to one request. The store answers later, from the event
// loop; the caller connects to finished() or waits with events running, so the window
// stays alive while the desktop asks the user to unlock the store.
class SecretReply : public QObject
{
    Q_OBJECT

public:
    enum class Outcome
    {
        Pending,
        Done,
        // Read: no password under that key.
        NotFound,
        // No secret service answers (no desktop session, none installed).
        Unavailable,
        // The service answered but refused (the user declined to unlock it, ...).
        Failed
    };

    bool isFinished() const { return m_outcome != Outcome::Pending; }
    Outcome outcome() const { return m_outcome; }
    // The password read; empty for the other requests.
    const QString &password() const { return m_password; }
    // The service's own words when it did not do what was asked.
    const QString &problem() const { return m_problem; }

    // Runs events until the answer has come; returns at once when it already has.
    void waitForFinished();

    // For the store: gives the answer, once.
    void finish(Outcome outcome, const QString &password = {}, const QString &problem = {});

signals:
    void finished();

private:
    Outcome m_outcome = Outcome::Pending;
    QString m_password;
    QString m_problem;
};
