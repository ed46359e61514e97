/*
 * Splits a server's listening address into host and port and recognises loopback hosts. Numeric
 * addresses go through inet_pton, so no name is looked up.
 */
#include "Common/ListenAddress.h"

#include <arpa/inet.h>

namespace Servers {

bool IsLoopbackAddress(const std::string& host) {
  if (host == "localhost" || host == "::1") return true;
  in_addr address{};
  if (inet_pton(AF_INET, host.c_str(), &address) != 1) return false;
  return (ntohl(address.s_addr) >> 24) == 127;
}

bool ParseListenAddress(const std::string& text, ListenAddress& out) {
  // The last colon is the divider, so "[::1]:80" gives the host "[::1]" and the port "80"; the
  // brackets come off further down.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size() || text.size() > 64) return false;
  std::string host = text.substr(0, colon);
  const std::string port = text.substr(colon + 1);
  // Five digits at most keep stoi within an int, so 99999 reaches the range check.
  if (port.size() > 5) return false;
  for (const char c : port)
    if (c < '0' || c > '9') return false;
  const int value = std::stoi(port);
  if (value > 65535) return false;
  if (host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
    in6_addr address6{};
    if (inet_pton(AF_INET6, host.c_str(), &address6) != 1) return false;
  } else if (host != "localhost") {
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) != 1) return false;
  }
  out.host = host;
  out.port = value;
  return true;
}

}  // namespace Servers
