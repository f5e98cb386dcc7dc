#pragma once

#include "MqttSettings.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A mosquitto broker of the test's own on a free loopback port, with a temporary
// configuration; stopped with the test, nothing installed or left running.
class MosquittoBroker
{
public:
    MosquittoBroker();
    ~MosquittoBroker();

    static bool available();
    // Chooses the port now, before the broker starts, so a client can be pointed at a broker
    // that comes up later; start() then listens there.
    void reservePort();
    // Anonymous clients, or only `user` with `password` when given.
    bool start(const QString &user = {}, const QString &password = {});
    // Anonymous clients on a plain listener and on a TLS listener whose certificate (for
    // 127.0.0.1) is signed by a certificate authority made for the test (needs openssl).
    bool startTls();
    static bool opensslAvailable();
    int tlsPort() const { return m_tlsPort; }
    QString tlsUrl() const { return QStringLiteral("mqtts://127.0.0.1:%1").arg(m_tlsPort); }
    QString caFile() const { return m_folder.filePath(QStringLiteral("ca.crt")); }
    bool restart();
    void stop();
    int port() const { return m_port; }
    QString url() const { return QStringLiteral("mqtt://127.0.0.1:%1").arg(m_port); }
    // A client's settings for the plain listener, as --mqtt with url() gives them.
    MqttSettings clientSettings() const;

private:
    bool launch();
    bool writeConfiguration(const QByteArray &listeners);
    bool makeCertificates();

    QTemporaryDir m_folder;
    QProcess m_process;
    int m_port = 0;
    int m_tlsPort = 0;
};

// A free TCP port on the loopback interface.
int freeLoopbackPort();
