// The command line of vunks-relay:
//   --config FILE          the shared online configuration: the matchmaking port, the check
//                          words and the reason words (required)
//   --listen ADDRESS:PORT  where to take datagrams, IPv4; port 0 takes a free port (default: the
//                          configuration's matchmaking host and port)
//   --max-users N          the most users live at once (default 1024)
//   --max-rooms N          the most rooms live at once (default 256)
//   --idle-ms N            a member silent this long leaves its room; a user silent ten times
//                          as long is forgotten (default 30000)
//   --control ADDRESS:PORT the control listener, plain HTTP, loopback addresses only
#pragma once
#include <string>
#include <vector>

#include "Relay/RelayServer.h"

namespace Relay {

struct RelayOptions {
  std::string configFile;
  bool listenGiven = false;
  uint32_t maxUsers = 1024;
  uint32_t maxRooms = 256;
  int64_t idleMs = 30000;
  RelayServerOptions server;
};

// Parses the arguments after the program name; false with error (one line) when one is
// unknown, lacks its value, or is malformed.
bool ParseRelayOptions(const std::vector<std::string>& args, RelayOptions& out, std::string& error);

}  // namespace Relay
