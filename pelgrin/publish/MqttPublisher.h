#pragma once

#include "MqttMessages.h"
#include "MqttSettings.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

struct PublishedSample;
struct mosquitto;

// Publishes a board's samples and events to an MQTT broker without ever holding up the
// recording: the client runs its own network thread, reconnects with growing back-off, and
// a message that cannot be sent is dropped and counted (the broker gets live data; the log
// file is the record).
//
// The broker's last will marks the board offline when the recorder dies; a clean end
// publishes the same itself.
class MqttPublisher : public QObject
{
    Q_OBJECT

public:
    // Waiting longer than this for the first answer of the broker is reported once.
    static constexpr int DefaultAnswerTimeoutMs = 10000;
    static constexpr int ReconnectDelayMinSeconds = 1;
    static constexpr int ReconnectDelayMaxSeconds = 60;
    // How early, as a share of the period, a sample may come and still be published.
    static constexpr double DueTolerance = 0.1;

    MqttPublisher(MqttSettings settings, QString rom, QObject *parent = nullptr);
    ~MqttPublisher() override;
    MqttPublisher(const MqttPublisher &) = delete;
    MqttPublisher &operator=(const MqttPublisher &) = delete;

    // Sets the client up and starts connecting in the background. False with the reason only
    // when the client cannot be set up at all (a broker that is down is no reason: it is
    // retried).
    bool start(QString *reason);
    // Publishes the sample when a publication is due at `seconds` (a monotonic clock) by the
    // rate; a due sample that cannot be sent is counted as dropped.
    void publishSample(const PublishedSample &sample, double seconds);
    void publishEvent(const QString &kind, const QString &stamp, const QString &text,
                      const QJsonObject &details = {});
    // While the board is away its last values are no live data: no state goes out and the
    // board is marked offline; it is marked online again when it answers.
    void setDeviceAvailable(bool available);

    bool connected() const { return m_connected.load(); }
    bool deviceAvailable() const { return m_deviceAvailable.load(); }
    qint64 published() const { return m_published.load(); }
    qint64 dropped() const { return m_dropped.load(); }
    void setAnswerTimeout(int milliseconds) { m_answerTimer.setInterval(milliseconds); }

signals:
    // A change worth telling the user about: refused, lost, unreachable, connected again.
    void notice(const QString &text);

private:
    static void onConnect(mosquitto *client, void *self, int result);
    static void onDisconnect(mosquitto *client, void *self, int result);
    static void onPublish(mosquitto *client, void *self, int messageId);
    static void onLog(mosquitto *client, void *self, int level, const char *text);
    // The first connection, and its retries while it fails at once (no network yet, or the
    // broker not started): the library's own reconnection only follows a connection it made.
    void connectFirst();
    void firstConnectFailed(int result);
    bool startLoop(QString *reason);
    void send(const MqttMessages::Message &message);
    // A due sample while the first connection is on its way goes out once it is made.
    void sendPending();
    void sendOnConnect();
    void noticeOnce(int state, const QString &text);
    QString brokerName() const;
    void publishOfflineAndWait();
    bool waitForDisconnect();

    MqttSettings m_settings;
    QString m_rom;
    MqttMessages::DiscoveryInfo m_discovery;
    mosquitto *m_client = nullptr;
    bool m_loopRunning = false;
    QTimer m_firstConnectTimer;
    int m_firstConnectAttempts = 0;
    double m_nextDue = -1.0;
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_everConnected{false};
    std::atomic<bool> m_deviceAvailable{true};
    // The first connection's outcome is known: connected, refused, failed, or no answer.
    std::atomic<bool> m_firstOutcome{false};
    std::mutex m_pendingMutex;
    std::optional<MqttMessages::Message> m_pending;
    std::atomic<qint64> m_published{0};
    std::atomic<qint64> m_dropped{0};
    std::atomic<int> m_lastNotice{0};
    QTimer m_answerTimer;
    std::mutex m_ackMutex;
    std::condition_variable m_ack;
    int m_waitedId = -1;
    bool m_waitedAcked = false;
    bool m_disconnected = false;
};
