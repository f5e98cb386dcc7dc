/*
 * Passes the window's samples and events to an MQTT publisher while one is running. It also turns
 * a device going away or coming back, and the end of a recording, into events. sampleTaken and
 * happened do nothing without a publisher. lineRecorded counts the lines of the current recording
 * so that its end can report how many there were.
 */
#include "WindowPublishing.h"

#include "AlarmNoticeBar.h"
#include "Clock.h"
#include "LiveEvents.h"
#include "LiveFeed.h"
#include "LogFormat.h"
#include "MqttPublisher.h"
#include "PublishedSample.h"

#include <QDateTime>

WindowPublishing::WindowPublishing(LiveFeed &live, Clock &clock, AlarmNoticeBar &notice,
                                   QObject *parent)
    : QObject(parent), m_live(live), m_clock(clock), m_notice(notice)
{
}

WindowPublishing::~WindowPublishing() = default;

bool WindowPublishing::start(const MqttSettings &settings, const QString &rom, QString *problem)
{
    // The old publisher goes first, so a failed start leaves no publisher running.
    stop();
    auto publisher = std::make_unique<MqttPublisher>(settings, rom);
    // The publisher's notices go to the notice bar, stamped with the time of day.
    connect(publisher.get(), &MqttPublisher::notice, this, [this](const QString &text) {
        m_notice.addNotice(QStringLiteral("%1　%2").arg(m_clock.timeOfDayText(), text));
    });
    if (!publisher->start(problem))
        return false;
    // A device already missing before the start is reported to the new publisher before any sample
    // goes out.
    if (m_deviceMissing)
        publisher->setDeviceAvailable(false);
    m_publisher = std::move(publisher);
    return true;
}

void WindowPublishing::stop()
{
    // The publisher says "offline" itself as it goes.
    m_publisher.reset();
}

void WindowPublishing::sampleTaken(double secondsSinceMidnight, bool fastest)
{
    // Nothing is sent before the first live sample.
    if (!m_publisher || !m_live.hasSample())
        return;
    const LiveSample &sample = m_live.last();
    const QString stamp =
        fastest ? LogFormat::FastestStamp(secondsSinceMidnight) : m_clock.timeOfDayText();
    m_publisher->publishSample(PublishedSample::from(sample, stamp, QDateTime::currentDateTime()),
                               sample.seconds);
}

void WindowPublishing::happened(const LiveEvent &event, const QString &stamp)
{
    if (m_publisher)
        m_publisher->publishEvent(event.kind, stamp, event.text, event.details);
}

void WindowPublishing::deviceMissing(bool missing)
{
    // Repeated reports of the same state are ignored, so each change gives one event.
    if (missing == m_deviceMissing)
        return;
    m_deviceMissing = missing;
    happened(missing ? LiveEvents::deviceMissing() : LiveEvents::deviceBack(),
             m_clock.timeOfDayText());
    // Its last values are no live data while it is away.
    if (m_publisher)
        m_publisher->setDeviceAvailable(!missing);
}

void WindowPublishing::recordingChanged(bool recording)
{
    if (recording) {
        // A new recording counts from zero; only its end sends an event, with the count.
        m_lines = 0;
        return;
    }
    happened(LiveEvents::recordingEnded(m_lines, false), m_clock.timeOfDayText());
}

void WindowPublishing::lineRecorded()
{
    ++m_lines;
}
