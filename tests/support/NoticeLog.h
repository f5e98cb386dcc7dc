#pragma once

#include <QObject>
#include <QStringList>

class MqttPublisher;

// The publisher's notices as the recorder sees them: those from the network thread arrive
// through the event loop, so a test reads them in its own thread without a race.
class NoticeLog : public QObject
{
public:
    explicit NoticeLog(MqttPublisher &publisher);
    const QStringList &texts() const { return m_texts; }
    qsizetype size() const { return m_texts.size(); }
    bool isEmpty() const { return m_texts.isEmpty(); }

private:
    QStringList m_texts;
};
