/*
 * Wraps one mosquitto client whose network loop runs on the library's own thread: connectTo stores
 * the filter, connects and starts the loop, onConnect subscribes at QoS 1 on every successful
 * connection, and onMessage appends under m_mutex. The test thread reads copies of the list
 * through messages, messagesOn and clear, which take the same lock.
 */
#include "Subscriber.h"

#include <mosquitto.h>

Subscriber::Subscriber()
{
    mosquitto_lib_init();
    // A null id with clean session true lets the library choose a random client id; this is passed
    // as the user data that both static callbacks cast back.
    m_client = mosquitto_new(nullptr, true, this);
    mosquitto_message_callback_set(m_client, &Subscriber::onMessage);
    mosquitto_connect_callback_set(m_client, &Subscriber::onConnect);
}

Subscriber::~Subscriber()
{
    // Disconnect first so the forced loop stop and destroy do not cut a session in the middle.
    mosquitto_disconnect(m_client);
    mosquitto_loop_stop(m_client, true);
    mosquitto_destroy(m_client);
}

bool Subscriber::connectTo(int port, const QString &filter)
{
    // Stored before connecting, since onConnect reads it on the network thread once the broker
    // accepts.
    m_filter = filter.toUtf8();
    // Reconnects are retried every second without backoff; the subscription is renewed by
    // onConnect after each one.
    mosquitto_reconnect_delay_set(m_client, 1, 1, false);
    if (mosquitto_connect(m_client, "127.0.0.1", port, 30) != MOSQ_ERR_SUCCESS)
        return false;
    return mosquitto_loop_start(m_client) == MOSQ_ERR_SUCCESS;
}

void Subscriber::onConnect(mosquitto *client, void *self, int result)
{
    // Result 0 is an accepted connection; a refused one subscribes to nothing.
    if (result == 0)
        mosquitto_subscribe(client, nullptr, static_cast<Subscriber *>(self)->m_filter.constData(),
                            1);
}

void Subscriber::onMessage(mosquitto *, void *self, const mosquitto_message *message)
{
    auto *subscriber = static_cast<Subscriber *>(self);
    // Runs on the network thread, concurrently with the test reading messages.
    const std::lock_guard<std::mutex> lock(subscriber->m_mutex);
    subscriber->m_messages.append(
        {QString::fromUtf8(message->topic),
         QByteArray(static_cast<const char *>(message->payload), message->payloadlen),
         message->retain});
}

QList<Subscriber::Received> Subscriber::messages()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy, so the caller can iterate while new messages keep arriving.
    return m_messages;
}

QList<Subscriber::Received> Subscriber::messagesOn(const QString &topic)
{
    QList<Received> found;
    // Filters a locked copy by exact topic; wildcards in topic are compared as plain text.
    for (const Received &message : messages())
        if (message.topic == topic)
            found << message;
    return found;
}

void Subscriber::clear()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_messages.clear();
}
