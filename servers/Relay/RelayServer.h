// The relay on the network: RelayCore behind one UDP socket (IPv4), polled by a thread of its
// own that answers every datagram with sendto to the datagram's own source, and, when asked
// for, the control listener on plain HTTP, loopback only. The server's clock is the monotonic
// clock since the start plus what the control listener advanced it by.
//
// The control listener (every reply JSON with status 200; 400 and {"error": "..."} for a bad
// request, 404 for an unknown path):
//   GET  /counters                       the counters, users and rooms live
//   GET  /clock                          {"nowMs": T}
//   POST /clock?advanceMs=N              moves the clock on (and removes who fell silent)
//   POST /frames?drop=P&duplicate=P&reorder=P&seed=S   relayed frames are dropped, sent twice
//        or held back behind the next one to the same member, each with probability P (0 to 1)
//        drawn from a generator seeded with S; all 0 ends it
//   POST /withhold?on=1                  no answer at all until /withhold?on=0 (frames still go)
//   POST /script?request=T&reply=R&reason=W   the next request of type T is answered with a
//        packet of type R carrying W at offset 20
#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Common/ListenAddress.h"
#include "Relay/RelayCore.h"

namespace Relay {

struct RelayServerOptions {
  Servers::ListenAddress listen{"127.0.0.1", 0};
  bool control = false;
  Servers::ListenAddress controlListen{"127.0.0.1", 0};
};

struct ControlReply {
  int status = 200;
  std::string body;
};

class RelayServer {
 public:
  RelayServer(RelaySettings settings, RelayServerOptions options, RelayCore::Log log);
  ~RelayServer();
  RelayServer(const RelayServer&) = delete;
  RelayServer& operator=(const RelayServer&) = delete;

  // Binds the socket (and the control listener) and starts serving; false with error when an
  // address is refused.
  bool Start(std::string& error);
  void Stop();
  const std::string& Host() const { return m_Options.listen.host; }
  int Port() const { return m_Port; }
  int ControlPort() const { return m_ControlPort; }

  int64_t NowMs() const;
  // One request of the control listener: verb "GET" or "POST", the path, the query's arguments.
  ControlReply Control(const std::string& verb, const std::string& path,
                       const std::map<std::string, std::string>& args);

 private:
  void Serve();
  void SendAll(const std::vector<Outgoing>& out);

  RelayCore m_Core;
  std::mutex m_CoreLock;
  RelayServerOptions m_Options;
  RelayCore::Log m_Log;
  int m_Socket = -1;
  int m_Wake[2] = {-1, -1};
  int m_Port = -1;
  int m_ControlPort = -1;
  int64_t m_StartMs = 0;
  std::atomic<int64_t> m_AdvancedMs{0};
  std::atomic<bool> m_Stopping{false};
  std::thread m_Thread;
  struct ControlListener;
  std::unique_ptr<ControlListener> m_Control;
};

}  // namespace Relay
