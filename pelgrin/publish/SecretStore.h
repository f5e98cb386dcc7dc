#pragma once

#include "SecretReply.h"

#include <QString>

#include <memory>

// Where the window keeps the broker's password: the desktop's secret store, never the
// settings file. Every request answers through its reply, which stays valid for as long
// as the caller holds it, even after the store has answered.
class SecretStore
{
public:
    virtual ~SecretStore() = default;

    virtual std::shared_ptr<SecretReply> read(const QString &key) = 0;
    virtual std::shared_ptr<SecretReply> write(const QString &key, const QString &password) = 0;
    virtual std::shared_ptr<SecretReply> remove(const QString &key) = 0;
};
