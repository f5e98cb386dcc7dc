#pragma once

// A loopback TCP listener that takes connections and never says a word: a broker that
// never answers. Closed with the object.
class SilentListener
{
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener &) = delete;
    SilentListener &operator=(const SilentListener &) = delete;

    // 0 when the listener could not be set up.
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};
