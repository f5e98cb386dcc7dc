/*
 * Opens an IPv4 socket bound to loopback port 0 so the system picks a free port, reads that port
 * back with getsockname and listens with a backlog of 4. Nothing ever accepts, so clients connect
 * and then hear nothing.
 */
#include "SilentListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

SilentListener::SilentListener() : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
{
    if (m_socket < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) == 0 &&
        ::listen(m_socket, 4) == 0)
        m_port = ntohs(address.sin_port);
}

SilentListener::~SilentListener()
{
    if (m_socket >= 0)
        ::close(m_socket);
}
