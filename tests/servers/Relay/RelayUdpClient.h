// A UDP client of the relay on loopback for the tests: its own socket on 127.0.0.1, datagrams
// to the relay, and receives bounded by a guard (a relay that does not answer fails the test
// rather than hanging it).
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace RelayTest {

class UdpClient {
 public:
  explicit UdpClient(int relayPort) {
    m_Fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(m_Fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
    socklen_t length = sizeof at;
    getsockname(m_Fd, reinterpret_cast<sockaddr*>(&at), &length);
    m_Port = ntohs(at.sin_port);
    const int buffer = 4 << 20;
    setsockopt(m_Fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    m_Relay.sin_family = AF_INET;
    m_Relay.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    m_Relay.sin_port = htons(static_cast<uint16_t>(relayPort));
  }
  ~UdpClient() {
    if (m_Fd >= 0) close(m_Fd);
  }
  UdpClient(const UdpClient&) = delete;
  UdpClient& operator=(const UdpClient&) = delete;

  bool IsOpen() const { return m_Fd >= 0 && m_Port > 0; }
  uint16_t Port() const { return m_Port; }
  void Send(const std::vector<uint8_t>& bytes) {
    sendto(m_Fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&m_Relay), sizeof m_Relay);
  }
  // The next datagram, or none within guardMs.
  std::optional<std::vector<uint8_t>> Receive(int guardMs = 20000) {
    pollfd fd{m_Fd, POLLIN, 0};
    if (poll(&fd, 1, guardMs) <= 0) return std::nullopt;
    std::vector<uint8_t> bytes(65536);
    const ssize_t n = recv(m_Fd, bytes.data(), bytes.size(), 0);
    if (n < 0) return std::nullopt;
    bytes.resize(static_cast<size_t>(n));
    return bytes;
  }

 private:
  int m_Fd = -1;
  uint16_t m_Port = 0;
  sockaddr_in m_Relay{};
};

}  // namespace RelayTest
