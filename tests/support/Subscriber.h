/*
 * Declares a subscriber whose received list is filled on the mosquitto network thread and read by
 * the test under m_mutex; the client type is only forward-declared, keeping mosquitto.h out of
 * this header.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <mutex>

struct mosquitto;

// A plain MQTT client that collects every message under a topic filter.
class Subscriber
{
public:
    struct Received
    {
        QString topic;
        QByteArray payload;
        // Copied from the broker message's retain flag.
        bool retained;
    };

    Subscriber();
    ~Subscriber();
    bool connectTo(int port, const QString &filter);
    QList<Received> messages();
    QList<Received> messagesOn(const QString &topic);
    void clear();

private:
    static void onMessage(mosquitto *, void *self, const struct mosquitto_message *message);
    static void onConnect(mosquitto *client, void *self, int result);

    mosquitto *m_client = nullptr;
    QByteArray m_filter;
    // Guards m_messages between the callback thread and the test thread.
    std::mutex m_mutex;
    QList<Received> m_messages;
};
