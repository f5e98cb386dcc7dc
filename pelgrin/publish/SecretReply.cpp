/*
 * Gives a secret-store answer exactly once and lets a caller block on it by running a nested event
 * loop.
 */
#include "SecretReply.h"

#include <QEventLoop>

void SecretReply::waitForFinished()
{
    if (isFinished())
        return;
    QEventLoop loop;
    connect(this, &SecretReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

void SecretReply::finish(Outcome outcome, const QString &password, const QString &problem)
{
    // A second answer, or an attempt to finish with Pending, is ignored, so finished() is emitted
    // at most once.
    if (isFinished() || outcome == Outcome::Pending)
        return;
    m_outcome = outcome;
    m_password = password;
    m_problem = problem;
    emit finished();
}
