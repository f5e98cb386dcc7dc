/*
 * A SecretStore that keeps passwords in a map and answers every request with the outcome that the
 * test sets. Reads follow readAnswer, while writes and removals follow writeAnswer, and each kind
 * of request is counted even when it is refused. Every reply goes out through answer(), which
 * finishes it before returning, or from the event loop when answerLater is set.
 */
#include "FakeSecretStore.h"

#include <QTimer>

void FakeSecretStore::goSilent()
{
    // Writes and removals share one outcome, so both go silent together.
    readAnswer = SecretReply::Outcome::Unavailable;
    writeAnswer = SecretReply::Outcome::Unavailable;
}

std::shared_ptr<SecretReply> FakeSecretStore::answer(SecretReply::Outcome outcome,
                                                     const QString &password)
{
    auto reply = std::make_shared<SecretReply>();
    // Only Unavailable and Failed carry a problem text; Done and NotFound carry none.
    const QString problem = outcome == SecretReply::Outcome::Unavailable
                                ? QStringLiteral("no secret service")
                            : outcome == SecretReply::Outcome::Failed ? QStringLiteral("refused")
                                                                      : QString();
    if (answerLater)
        QTimer::singleShot(0, reply.get(), [reply, outcome, password, problem] {
            reply->finish(outcome, password, problem);
        });
    else
        reply->finish(outcome, password, problem);
    return reply;
}

std::shared_ptr<SecretReply> FakeSecretStore::read(const QString &key)
{
    ++reads;
    // A set failure takes priority over what the map holds, and no password is returned with it.
    if (readAnswer != SecretReply::Outcome::Done)
        return answer(readAnswer);
    if (!passwords.contains(key))
        return answer(SecretReply::Outcome::NotFound);
    return answer(SecretReply::Outcome::Done, passwords.value(key));
}

std::shared_ptr<SecretReply> FakeSecretStore::write(const QString &key, const QString &password)
{
    ++writes;
    // A refused write is counted but leaves the map as it was.
    if (writeAnswer == SecretReply::Outcome::Done)
        passwords.insert(key, password);
    return answer(writeAnswer);
}

std::shared_ptr<SecretReply> FakeSecretStore::remove(const QString &key)
{
    ++removals;
    if (writeAnswer != SecretReply::Outcome::Done)
        return answer(writeAnswer);
    // Removing a key that is not there still answers Done.
    passwords.remove(key);
    return answer(SecretReply::Outcome::Done);
}
