/*
 * Makes the non-blocking IPv4 UDP socket of a server, binds it and reports its port.
 */
#include "Common/UdpSocket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace Servers {

int OpenUdpSocket(const in_addr& address, const ListenAddress& listen, int& port, std::string& error) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = "cannot make a UDP socket";
    return -1;
  }
  // This is 4194304 bytes each way; a size the system refuses is no error.
  const int buffer = 4 << 20;
  setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
  setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr = address;
  at.sin_port = htons(static_cast<uint16_t>(listen.port));
  socklen_t length = sizeof at;
  if (bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&at), &length) != 0) {
    error = "cannot listen on " + listen.host + ":" + std::to_string(listen.port);
    close(fd);
    return -1;
  }
  // getsockname has refilled the structure, so a requested port 0 comes back as the port the
  // system chose.
  port = ntohs(at.sin_port);
  return fd;
}

}  // namespace Servers
