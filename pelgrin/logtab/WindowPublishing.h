#pragma once

#include <QObject>
#include <QString>

#include <memory>

class AlarmNoticeBar;
class Clock;
class LiveFeed;
class MqttPublisher;
struct LiveEvent;
struct MqttSettings;

// The window's board on an MQTT broker, with the recorder's topics, payloads, discovery, last
// will and rate: each sampling tick's live sample, and the events of the live path (phases
// that ended, alarms, the device leaving and coming back, the computer's clock set). The
// broker's troubles go to the notice band; nothing ever waits for the broker.
class WindowPublishing : public QObject
{
    Q_OBJECT

public:
    WindowPublishing(LiveFeed &live, Clock &clock, AlarmNoticeBar &notice,
                     QObject *parent = nullptr);
    ~WindowPublishing() override;

    // Publishes the board with this ROM from now on, in place of any earlier publishing.
    // False with the reason when the client cannot be set up at all (a broker that is down is
    // retried, not refused).
    bool start(const MqttSettings &settings, const QString &rom, QString *problem);
    // Marks the board offline and lets the broker go.
    void stop();
    bool publishing() const { return m_publisher != nullptr; }
    const MqttPublisher *publisher() const { return m_publisher.get(); }

    // The data log took a sample (at its interval, recording or not).
    void sampleTaken(double secondsSinceMidnight, bool fastest);
    void happened(const LiveEvent &event, const QString &stamp);
    // The refresh's warning that the device does not answer appeared or went.
    void deviceMissing(bool missing);
    // The data log's recording started or stopped; a stop is told with its line count.
    void recordingChanged(bool recording);
    void lineRecorded();

private:
    LiveFeed &m_live;
    Clock &m_clock;
    AlarmNoticeBar &m_notice;
    std::unique_ptr<MqttPublisher> m_publisher;
    bool m_deviceMissing = false;
    qint64 m_lines = 0;
};
