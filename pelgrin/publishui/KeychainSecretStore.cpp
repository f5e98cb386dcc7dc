#include "KeychainSecretStore.h"

#include <qt6keychain/keychain.h>

namespace {

SecretReply::Outcome outcomeOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return SecretReply::Outcome::Done;
    case QKeychain::EntryNotFound:
        return SecretReply::Outcome::NotFound;
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
    case QKeychain::CouldNotDeleteEntry:
        return SecretReply::Outcome::Failed;
    default:
        // No backend, none for this platform, or no session bus to reach one: whatever the
        // cause, the store cannot be used and the user needs the password file.
        return SecretReply::Outcome::Unavailable;
    }
}

// Starts the job; the reply is finished from the job's own answer. The job deletes itself.
std::shared_ptr<SecretReply> run(QKeychain::Job *job, const QString &key, bool readsPassword)
{
    auto reply = std::make_shared<SecretReply>();
    job->setAutoDelete(true);
    // A password in a plain file beside the settings is exactly what the store is for avoiding.
    job->setInsecureFallback(false);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, [reply, readsPassword](QKeychain::Job *done) {
        const SecretReply::Outcome outcome = outcomeOf(done->error());
        const QString password = readsPassword && outcome == SecretReply::Outcome::Done
                                     ? static_cast<QKeychain::ReadPasswordJob *>(done)->textData()
                                     : QString();
        reply->finish(outcome, password,
                      outcome == SecretReply::Outcome::Done ? QString() : done->errorString());
    });
    job->start();
    return reply;
}

} // namespace

KeychainSecretStore::KeychainSecretStore(const QString &service) : m_service(service) {}

std::shared_ptr<SecretReply> KeychainSecretStore::read(const QString &key)
{
    return run(new QKeychain::ReadPasswordJob(m_service), key, true);
}

std::shared_ptr<SecretReply> KeychainSecretStore::write(const QString &key, const QString &password)
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setTextData(password);
    return run(job, key, false);
}

std::shared_ptr<SecretReply> KeychainSecretStore::remove(const QString &key)
{
    return run(new QKeychain::DeletePasswordJob(m_service), key, false);
}
