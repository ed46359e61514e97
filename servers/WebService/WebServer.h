// The web service on the network: WebServiceCore behind a TLS listener (cpp-httplib over
// OpenSSL, TLS 1.2 at least) and, when asked for, the control listener on plain HTTP, loopback
// only. A fixed pool of worker threads serves the connections; while connections wait for a
// worker, or once the cap of kept-alive connections is reached, replies close their connection
// so that no client can hold the workers with idle keep-alive connections.
#pragma once
#include <memory>
#include <string>

#include "Common/ListenAddress.h"
#include "WebService/WebService.h"

namespace WebService {

using Servers::IsLoopbackAddress;
using Servers::ListenAddress;
using Servers::ParseListenAddress;

struct WebServerOptions {
  ListenAddress listen;
  std::string certFile;
  std::string keyFile;
  bool control = false;
  ListenAddress controlListen;
  int workers = 8;
  // At most this many connections stay open between requests, and a connection serves at most
  // keepAliveRequests requests.
  int keepAliveConnections = 6;
  int keepAliveRequests = 100;
};

class WebServer {
 public:
  WebServer(WebServiceCore& core, WebServerOptions options);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // Binds both listeners and starts serving; false with error when a certificate, a key or an
  // address is refused.
  bool Start(std::string& error);
  // Stops accepting, ends withheld replies (the core then withholds nothing more) and waits for
  // the workers.
  void Stop();
  const std::string& Host() const { return m_Options.listen.host; }
  int Port() const { return m_Port; }
  const std::string& ControlHost() const { return m_Options.controlListen.host; }
  int ControlPort() const { return m_ControlPort; }

 private:
  struct Impl;
  WebServiceCore& m_Core;
  WebServerOptions m_Options;
  std::unique_ptr<Impl> m_Impl;
  int m_Port = -1;
  int m_ControlPort = -1;
};

}  // namespace WebService
