// The addresses the project's servers listen on, as their command lines give them.
#pragma once
#include <string>

namespace Servers {

struct ListenAddress {
  std::string host;
  int port = 0;  // 0: a free port
};

// "ADDRESS:PORT" (an IPv4 address, "[IPv6]", or "localhost"); false when malformed.
bool ParseListenAddress(const std::string& text, ListenAddress& out);
// 127.0.0.0/8, ::1 and "localhost".
bool IsLoopbackAddress(const std::string& host);

}  // namespace Servers
