#pragma once

#include "SecretStore.h"

#include <QString>

// The desktop's secret store (the freedesktop secret service, KWallet, the macOS keychain,
// the Windows credential store), through QtKeychain. Never falls back to a plain file: where
// no service answers, the reply says Unavailable and the user chooses a password file.
class KeychainSecretStore : public SecretStore
{
public:
    explicit KeychainSecretStore(const QString &service = QStringLiteral("Pelgrin"));

    std::shared_ptr<SecretReply> read(const QString &key) override;
    std::shared_ptr<SecretReply> write(const QString &key, const QString &password) override;
    std::shared_ptr<SecretReply> remove(const QString &key) override;

private:
    QString m_service;
};
