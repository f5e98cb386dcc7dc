#pragma once

#include "SecretStore.h"

#include <QMap>
#include <QString>

// A secret store in memory: it answers, refuses or stays silent as the test says, at once or
// from the event loop as a real service does.
class FakeSecretStore : public SecretStore
{
public:
    QMap<QString, QString> passwords;
    // Unavailable: no service answers; Failed: it refuses; Done: it works.
    SecretReply::Outcome readAnswer = SecretReply::Outcome::Done;
    SecretReply::Outcome writeAnswer = SecretReply::Outcome::Done;
    // Answers from the event loop instead of before the request returns.
    bool answerLater = false;
    int reads = 0;
    int writes = 0;
    int removals = 0;

    // Every request answered Unavailable, as on a machine without a desktop session.
    void goSilent();

    std::shared_ptr<SecretReply> read(const QString &key) override;
    std::shared_ptr<SecretReply> write(const QString &key, const QString &password) override;
    std::shared_ptr<SecretReply> remove(const QString &key) override;

private:
    std::shared_ptr<SecretReply> answer(SecretReply::Outcome outcome, const QString &password = {});
};
