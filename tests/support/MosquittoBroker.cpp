/*
 * Runs a mosquitto broker as a child process on loopback ports, configured from files written into
 * its folder, for tests that need a real MQTT server. start() and startTls() pick the ports, write
 * the configuration, with a password file or self-signed certificates made by the command-line
 * tools, and then call launch(). launch() returns only once the plain listener accepts connections
 * or the broker has failed. stop(), which the destructor also calls, ends the process; restart()
 * launches it again with the same files and port.
 */
#include "MosquittoBroker.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool acceptsConnections(int port)
{
    // True only if a TCP connection to that loopback port succeeds; the socket is closed at once.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

} // namespace

int freeLoopbackPort()
{
    // Binding to port 0 lets the system pick a free port, which is read back and released when the
    // socket closes. The result is 0 if the bind or the lookup fails.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = 0;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

MosquittoBroker::MosquittoBroker() = default;

MosquittoBroker::~MosquittoBroker()
{
    stop();
}

MqttSettings MosquittoBroker::clientSettings() const
{
    MqttSettings settings;
    QString reason;
    // The reason text is not used. If the parse fails, the settings are whatever the parse left.
    MqttSettings::parseUrl(url(), settings, &reason);
    return settings;
}

bool MosquittoBroker::available()
{
    // Looks only in the two system folders where the broker is installed, not on PATH.
    return !QStandardPaths::findExecutable(
                QStringLiteral("mosquitto"),
                {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")})
                .isEmpty();
}

bool MosquittoBroker::writeConfiguration(const QByteArray &settings)
{
    QFile config(m_folder.filePath(QStringLiteral("mosquitto.conf")));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    // The plain listener on m_port always comes first; persistence is off, so nothing from a run
    // is kept.
    config.write(QStringLiteral("listener %1 127.0.0.1\npersistence false\n").arg(m_port).toUtf8());
    // Started as root, the broker would switch to its own user and lose the test's files.
    if (const passwd *self = ::getpwuid(::geteuid()))
        config.write(
            QStringLiteral("user %1\n").arg(QString::fromLocal8Bit(self->pw_name)).toUtf8());
    // Access and any extra listeners come from the caller and are appended last.
    config.write(settings);
    return config.error() == QFileDevice::NoError;
}

void MosquittoBroker::reservePort()
{
    // Fixes the port ahead of start(), which keeps any port that is not 0.
    m_port = freeLoopbackPort();
}

bool MosquittoBroker::start(const QString &user, const QString &password)
{
    if (m_port == 0)
        m_port = freeLoopbackPort();
    QByteArray access = "allow_anonymous true\n";
    if (!user.isEmpty()) {
        const QString passwords = m_folder.filePath(QStringLiteral("passwords"));
        // -c creates the file anew with only this one user, and -b takes the password from the
        // command line. Any nonzero result, including a tool that cannot be run, ends start()
        // before the configuration is written.
        const int made = QProcess::execute(
            QStringLiteral("mosquitto_passwd"),
            {QStringLiteral("-b"), QStringLiteral("-c"), passwords, user, password});
        if (made != 0)
            return false;
        access =
            QStringLiteral("allow_anonymous false\npassword_file %1\n").arg(passwords).toUtf8();
    }
    return writeConfiguration(access) && launch();
}

bool MosquittoBroker::opensslAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty();
}

bool MosquittoBroker::makeCertificates()
{
    // Runs openssl in the broker's folder, so the relative file names below land there. It
    // succeeds only on a normal exit with code 0 within 30 seconds.
    const auto run = [this](const QStringList &arguments) {
        QProcess openssl;
        openssl.setWorkingDirectory(m_folder.path());
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start(QStringLiteral("openssl"), arguments);
        return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit &&
               openssl.exitCode() == 0;
    };
    // A new unencrypted P-256 key for each certificate request.
    const QStringList key = {
        QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    QFile extensions(m_folder.filePath(QStringLiteral("server.ext")));
    if (!extensions.open(QIODevice::WriteOnly) ||
        extensions.write("subjectAltName=IP:127.0.0.1\n") < 0)
        return false;
    extensions.close();
    // Three steps, each run only if the one before it succeeded: a self-signed authority valid for
    // two days, a server key and request, and the request signed by the authority with the address
    // extension.
    return run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + key +
               QStringList{QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                           QStringLiteral("/CN=Pelgrin test authority"), QStringLiteral("-keyout"),
                           QStringLiteral("ca.key"), QStringLiteral("-out"),
                           QStringLiteral("ca.crt")}) &&
           run(QStringList{QStringLiteral("req")} + key +
               QStringList{QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                           QStringLiteral("-keyout"), QStringLiteral("server.key"),
                           QStringLiteral("-out"), QStringLiteral("server.csr")}) &&
           run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.crt"),
                QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), QStringLiteral("2"),
                QStringLiteral("-extfile"), QStringLiteral("server.ext"), QStringLiteral("-out"),
                QStringLiteral("server.crt")});
}

bool MosquittoBroker::startTls()
{
    if (!makeCertificates())
        return false;
    // Picks a new plain port even if one was reserved. The loop keeps the TLS port from being the
    // same number.
    m_port = freeLoopbackPort();
    do
        m_tlsPort = freeLoopbackPort();
    while (m_tlsPort == m_port);
    const QByteArray tls =
        QStringLiteral("listener %1 127.0.0.1\ncafile %2\ncertfile %3\nkeyfile %4\n")
            .arg(m_tlsPort)
            .arg(caFile(), m_folder.filePath(QStringLiteral("server.crt")),
                 m_folder.filePath(QStringLiteral("server.key")))
            .toUtf8();
    // The TLS listener is added after the plain one, which launch() uses to tell that the broker
    // is up.
    return writeConfiguration("allow_anonymous true\n" + tls) && launch();
}

bool MosquittoBroker::launch()
{
    const QString program = QStandardPaths::findExecutable(
        QStringLiteral("mosquitto"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(program,
                    {QStringLiteral("-c"), m_folder.filePath(QStringLiteral("mosquitto.conf"))});
    // The process must start within five seconds.
    if (!m_process.waitForStarted(5000))
        return false;
    // Waits on the broker's own start, not on a fixed time.
    for (int attempt = 0; attempt < 500; ++attempt) {
        // Only the plain port is polled, even when a TLS listener is configured.
        if (acceptsConnections(m_port))
            return true;
        // A broker that exits, for example on a bad configuration, fails at once rather than after
        // the whole wait.
        if (m_process.state() != QProcess::Running)
            return false;
        // Paces the polls at about 10 ms each, so the whole wait lasts about five seconds.
        m_process.waitForReadyRead(10);
    }
    return false;
}

bool MosquittoBroker::restart()
{
    // Uses the configuration and port already written, so a test can stop the broker and bring the
    // same one back.
    return launch();
}

void MosquittoBroker::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks the broker to end first and kills it only if it is still running after five seconds.
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}
