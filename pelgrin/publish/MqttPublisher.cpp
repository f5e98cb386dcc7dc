#include "MqttPublisher.h"

#include "PublishedSample.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <mosquitto.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// What the notices are about, so each is said once until the state changes.
enum NoticeState
{
    NoNotice,
    Connected,
    Refused,
    Lost,
    Unreachable,
    Untrusted
};

// The library is initialised once per process, before the first client.
void initialiseLibrary()
{
    static const int once = [] { return mosquitto_lib_init(); }();
    (void)once;
}

QString connackText(int result)
{
    return QString::fromUtf8(mosquitto_connack_string(result));
}

const char *systemCertificates()
{
    return "/etc/ssl/certs";
}

} // namespace

MqttPublisher::MqttPublisher(MqttSettings settings, QString rom, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)), m_rom(std::move(rom))
{
    m_answerTimer.setSingleShot(true);
    m_answerTimer.setInterval(DefaultAnswerTimeoutMs);
    m_firstConnectTimer.setSingleShot(true);
    connect(&m_firstConnectTimer, &QTimer::timeout, this, &MqttPublisher::connectFirst);
    m_discovery.prefix = m_settings.discoveryPrefix;
    m_discovery.expireAfterSeconds = m_settings.expireAfterSeconds;
    m_discovery.version = QCoreApplication::applicationVersion();
    // The window's program is Pelgrin, installed as pelgrin.
    if (!QCoreApplication::applicationName().isEmpty())
        m_discovery.program = QCoreApplication::applicationName().toLower();
    connect(&m_answerTimer, &QTimer::timeout, this, [this] {
        sendPending();
        // A broker that refused us or whose certificate failed has been named already.
        if (!m_everConnected.load() && m_lastNotice.load() == NoNotice)
            noticeOnce(Unreachable, tr("MQTT ブローカー %1 から応答がありません。記録は続け、"
                                       "接続を試み続けます。")
                                        .arg(brokerName()));
    });
}

MqttPublisher::~MqttPublisher()
{
    if (m_client == nullptr)
        return;
    bool endsByItself = false;
    if (m_connected.load()) {
        publishOfflineAndWait();
        // The loop ends by itself once the disconnect has gone out; stopping it by force
        // before that could close the socket first, and the broker would then publish the
        // last will.
        endsByItself = mosquitto_disconnect(m_client) == MOSQ_ERR_SUCCESS && waitForDisconnect();
    } else {
        mosquitto_disconnect(m_client);
    }
    // Unconnected, the loop may sit in a handshake or a connection attempt that only its
    // own time-out ends (half a minute): there is nothing to send, so it is stopped at once.
    if (m_loopRunning)
        mosquitto_loop_stop(m_client, !endsByItself);
    mosquitto_destroy(m_client);
}

bool MqttPublisher::waitForDisconnect()
{
    std::unique_lock<std::mutex> lock(m_ackMutex);
    return m_ack.wait_for(lock, std::chrono::seconds(2), [this] { return m_disconnected; });
}

QString MqttPublisher::brokerName() const
{
    return QStringLiteral("%1:%2").arg(m_settings.host).arg(m_settings.port);
}

bool MqttPublisher::start(QString *reason)
{
    initialiseLibrary();
    const QByteArray clientId = QStringLiteral("%1-%2-%3")
                                    .arg(m_discovery.program, m_rom)
                                    .arg(QCoreApplication::applicationPid())
                                    .toUtf8();
    m_client = mosquitto_new(clientId.constData(), true, this);
    if (m_client == nullptr) {
        *reason = tr("MQTT のクライアントを作成できません。");
        return false;
    }
    mosquitto_connect_callback_set(m_client, &MqttPublisher::onConnect);
    mosquitto_disconnect_callback_set(m_client, &MqttPublisher::onDisconnect);
    mosquitto_publish_callback_set(m_client, &MqttPublisher::onPublish);
    mosquitto_log_callback_set(m_client, &MqttPublisher::onLog);
    mosquitto_reconnect_delay_set(m_client, ReconnectDelayMinSeconds, ReconnectDelayMaxSeconds,
                                  true);
    const MqttMessages::Message will =
        MqttMessages::availability(m_settings.topicPrefix, m_rom, false);
    const QByteArray willTopic = will.topic.toUtf8();
    mosquitto_will_set(m_client, willTopic.constData(), int(will.payload.size()),
                       will.payload.constData(), will.qos, will.retain);
    if (!m_settings.user.isEmpty()) {
        const QByteArray user = m_settings.user.toUtf8();
        const QByteArray password = m_settings.password.toUtf8();
        mosquitto_username_pw_set(m_client, user.constData(),
                                  m_settings.password.isEmpty() ? nullptr : password.constData());
    }
    if (m_settings.tls) {
        const QByteArray caFile = QFile::encodeName(m_settings.caFile);
        const int tls = m_settings.caFile.isEmpty()
                            ? mosquitto_tls_set(m_client, nullptr, systemCertificates(), nullptr,
                                                nullptr, nullptr)
                            : mosquitto_tls_set(m_client, caFile.constData(), nullptr, nullptr,
                                                nullptr, nullptr);
        if (tls != MOSQ_ERR_SUCCESS) {
            *reason = tr("MQTT の TLS を設定できません: %1")
                          .arg(QString::fromUtf8(mosquitto_strerror(tls)));
            return false;
        }
    }
    m_answerTimer.start();
    const QByteArray host = m_settings.host.toUtf8();
    const int connected = mosquitto_connect_async(m_client, host.constData(), m_settings.port, 30);
    if (connected == MOSQ_ERR_SUCCESS)
        return startLoop(reason);
    firstConnectFailed(connected);
    return true;
}

bool MqttPublisher::startLoop(QString *reason)
{
    const int loop = mosquitto_loop_start(m_client);
    if (loop != MOSQ_ERR_SUCCESS) {
        *reason = tr("MQTT の通信スレッドを開始できません: %1")
                      .arg(QString::fromUtf8(mosquitto_strerror(loop)));
        return false;
    }
    m_loopRunning = true;
    return true;
}

void MqttPublisher::connectFirst()
{
    const QByteArray host = m_settings.host.toUtf8();
    const int result = mosquitto_connect_async(m_client, host.constData(), m_settings.port, 30);
    if (result != MOSQ_ERR_SUCCESS) {
        firstConnectFailed(result);
        return;
    }
    QString reason;
    if (!startLoop(&reason))
        emit notice(reason);
}

void MqttPublisher::firstConnectFailed(int result)
{
    sendPending();
    // A failed TLS handshake happens within the call and has been told from the log.
    if (m_lastNotice.load() == NoNotice)
        noticeOnce(Unreachable,
                   tr("MQTT ブローカー %1 に接続できません (%2)。記録は続け、接続を試み続けます。")
                       .arg(brokerName(), QString::fromUtf8(mosquitto_strerror(result))));
    // Only the loop thread touches the client once it runs, and it runs only after a
    // connection was begun: until then the retries are made here, with the library's
    // back-off for a lost connection (growing with the square of the attempts).
    ++m_firstConnectAttempts;
    const qint64 attempts = m_firstConnectAttempts;
    const qint64 seconds =
        std::min<qint64>(ReconnectDelayMinSeconds * attempts * attempts, ReconnectDelayMaxSeconds);
    m_firstConnectTimer.start(int(seconds * 1000));
}

void MqttPublisher::noticeOnce(int state, const QString &text)
{
    if (m_lastNotice.exchange(state) != state)
        emit notice(text);
}

void MqttPublisher::onConnect(mosquitto *, void *self, int result)
{
    auto *publisher = static_cast<MqttPublisher *>(self);
    if (result != 0) {
        publisher->sendPending();
        publisher->noticeOnce(Refused, tr("MQTT ブローカー %1 が接続を拒否しました: %2")
                                           .arg(publisher->brokerName(), connackText(result)));
        return;
    }
    const bool again = publisher->m_everConnected.exchange(true);
    {
        const std::lock_guard<std::mutex> lock(publisher->m_ackMutex);
        publisher->m_disconnected = false;
    }
    // Online and discovery go out before any sample, so a listener never sees a state first.
    publisher->sendOnConnect();
    publisher->m_connected = true;
    publisher->sendPending();
    if (again || publisher->m_lastNotice.load() != NoNotice)
        publisher->noticeOnce(
            Connected, tr("MQTT ブローカー %1 に接続しました。").arg(publisher->brokerName()));
}

void MqttPublisher::onDisconnect(mosquitto *, void *self, int result)
{
    auto *publisher = static_cast<MqttPublisher *>(self);
    {
        const std::lock_guard<std::mutex> lock(publisher->m_ackMutex);
        publisher->m_disconnected = true;
        publisher->m_ack.notify_all();
    }
    // A refused connection ends with a disconnect too; only a lost one is news.
    const bool wasConnected = publisher->m_connected.exchange(false);
    if (wasConnected && result != 0)
        publisher->noticeOnce(Lost, tr("MQTT ブローカー %1 との接続が切れました。記録は続け、"
                                       "再接続を試みます。")
                                        .arg(publisher->brokerName()));
}

void MqttPublisher::onLog(mosquitto *, void *self, int level, const char *text)
{
    // The library tells a failed TLS handshake only in its log; the connection then just
    // ends, which would look like a broker that never answers.
    const QString message = QString::fromUtf8(text);
    if (level != MOSQ_LOG_ERR || !message.startsWith(QLatin1String("OpenSSL Error")))
        return;
    auto *publisher = static_cast<MqttPublisher *>(self);
    if (publisher->m_everConnected.load())
        return;
    publisher->noticeOnce(
        Untrusted,
        tr("MQTT ブローカー %1 と TLS で接続できません "
           "(%2)。ブローカーの証明書が自前の認証局のものなら "
           "--mqtt-ca で指定してください。記録は続け、接続を試み続けます。")
            .arg(publisher->brokerName(), message.section(QLatin1String("::"), -1).trimmed()));
}

void MqttPublisher::onPublish(mosquitto *, void *self, int messageId)
{
    auto *publisher = static_cast<MqttPublisher *>(self);
    const std::lock_guard<std::mutex> lock(publisher->m_ackMutex);
    if (messageId == publisher->m_waitedId) {
        publisher->m_waitedAcked = true;
        publisher->m_ack.notify_all();
    }
}

void MqttPublisher::sendOnConnect()
{
    send(MqttMessages::availability(m_settings.topicPrefix, m_rom, m_deviceAvailable.load()));
    for (const MqttMessages::Message &message :
         MqttMessages::discovery(m_settings.topicPrefix, m_rom, m_discovery))
        send(message);
}

void MqttPublisher::sendPending()
{
    std::optional<MqttMessages::Message> message;
    {
        const std::lock_guard<std::mutex> lock(m_pendingMutex);
        m_firstOutcome = true;
        message = std::exchange(m_pending, std::nullopt);
    }
    if (!message)
        return;
    if (m_connected.load())
        send(*message);
    else
        ++m_dropped;
}

void MqttPublisher::setDeviceAvailable(bool available)
{
    if (m_deviceAvailable.exchange(available) == available)
        return;
    // Unconnected, the next connection announces the board as it is then.
    if (m_client != nullptr && m_connected.load())
        send(MqttMessages::availability(m_settings.topicPrefix, m_rom, available));
}

void MqttPublisher::send(const MqttMessages::Message &message)
{
    const QByteArray topic = message.topic.toUtf8();
    const int result =
        mosquitto_publish(m_client, nullptr, topic.constData(), int(message.payload.size()),
                          message.payload.constData(), message.qos, message.retain);
    if (result == MOSQ_ERR_SUCCESS)
        ++m_published;
    else
        ++m_dropped;
}

void MqttPublisher::publishSample(const PublishedSample &sample, double seconds)
{
    if (m_client == nullptr || m_settings.rateHz <= 0.0 || !m_deviceAvailable.load())
        return;
    const double period = 1.0 / m_settings.rateHz;
    // Samples taken at the rate itself come a little early or late: a tenth of the period
    // early still counts. The schedule keeps its own steps, so the rate holds on average.
    if (m_nextDue >= 0.0 && seconds < m_nextDue - period * DueTolerance)
        return;
    m_nextDue = m_nextDue < 0.0 ? seconds + period : m_nextDue + period;
    // Behind by a whole period (samples rarer than the rate): start again from this one.
    if (m_nextDue < seconds)
        m_nextDue = seconds + period;
    if (!m_connected.load()) {
        const std::lock_guard<std::mutex> lock(m_pendingMutex);
        // While the first connection is on its way, the latest due sample waits for it: a
        // healthy broker gets the first sample instead of a count of one dropped.
        if (!m_firstOutcome.load()) {
            if (m_pending)
                ++m_dropped;
            m_pending = MqttMessages::state(m_settings.topicPrefix, m_rom, sample);
            return;
        }
        ++m_dropped;
        return;
    }
    send(MqttMessages::state(m_settings.topicPrefix, m_rom, sample));
}

void MqttPublisher::publishEvent(const QString &kind, const QString &stamp, const QString &text,
                                 const QJsonObject &details)
{
    if (m_client == nullptr)
        return;
    if (!m_connected.load()) {
        ++m_dropped;
        return;
    }
    send(MqttMessages::event(m_settings.topicPrefix, m_rom, kind, stamp, text, details));
}

void MqttPublisher::publishOfflineAndWait()
{
    const MqttMessages::Message offline =
        MqttMessages::availability(m_settings.topicPrefix, m_rom, false);
    const QByteArray topic = offline.topic.toUtf8();
    std::unique_lock<std::mutex> lock(m_ackMutex);
    m_waitedAcked = false;
    int id = 0;
    if (mosquitto_publish(m_client, &id, topic.constData(), int(offline.payload.size()),
                          offline.payload.constData(), offline.qos,
                          offline.retain) != MOSQ_ERR_SUCCESS)
        return;
    m_waitedId = id;
    // A broker that has gone away gets the last will instead.
    m_ack.wait_for(lock, std::chrono::seconds(2), [this] { return m_waitedAcked; });
}
