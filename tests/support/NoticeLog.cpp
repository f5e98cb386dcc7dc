/*
 * Appends each notice text the publisher emits to m_texts, in arrival order.
 */
#include "NoticeLog.h"

#include "MqttPublisher.h"

NoticeLog::NoticeLog(MqttPublisher &publisher)
{
    connect(&publisher, &MqttPublisher::notice, this,
            [this](const QString &text) { m_texts << text; });
}
