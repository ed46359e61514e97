// The advert server on the network: AdServerCore behind one UDP socket (IPv4) polled by a
// thread of its own, the image listener on HTTPS (GET /images/<location>: the advert's image
// with a Content-Disposition file name ending in its kind) and the plain HTTP listener that
// answers GET /config/time with the power-up cooldown in minutes as decimal text. Each HTTP
// request gets one log line with its path's outcome, never its contents.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Adverts/AdServerCore.h"
#include "Common/ListenAddress.h"

namespace Adverts {

struct AdServerOptions {
  Servers::ListenAddress listen{"127.0.0.1", 0};
  Servers::ListenAddress https{"127.0.0.1", 0};
  Servers::ListenAddress http{"127.0.0.1", 0};
  std::string certFile, keyFile;
  // The host name an advert's image URL carries (the clients only fetch from the advert host
  // they are configured with); empty: the HTTPS listener's address.
  std::string imageHost;
  int32_t cooldownMinutes = 60;
};

class AdServer {
 public:
  AdServer(AdSettings settings, std::vector<Advert> adverts, AdServerOptions options, AdServerCore::Log log);
  ~AdServer();
  AdServer(const AdServer&) = delete;
  AdServer& operator=(const AdServer&) = delete;

  // Binds the three listeners and starts serving; false with error when one is refused.
  bool Start(std::string& error);
  void Stop();
  int Port() const { return m_Port; }
  int HttpsPort() const { return m_HttpsPort; }
  int HttpPort() const { return m_HttpPort; }
  const AdServerOptions& Options() const { return m_Options; }
  AdCounters Counters();

 private:
  void Serve();

  AdSettings m_Settings;
  std::vector<Advert> m_Adverts;
  AdServerOptions m_Options;
  AdServerCore::Log m_Log;
  std::unique_ptr<AdServerCore> m_Core;
  std::mutex m_CoreLock;
  int m_Socket = -1;
  int m_Wake[2] = {-1, -1};
  int m_Port = -1, m_HttpsPort = -1, m_HttpPort = -1;
  std::atomic<bool> m_Stopping{false};
  std::thread m_Thread;
  struct Web;
  std::unique_ptr<Web> m_Web;
};

}  // namespace Adverts
