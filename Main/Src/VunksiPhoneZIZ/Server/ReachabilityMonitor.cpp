#include "VunksiPhoneZIZ/Server/ReachabilityMonitor.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include "VunksiPhoneZIZ/Server/NetworkThread.h"
#include "XBase/XLog.h"

bool ProbeRoute(const std::string& host) {
  if (host.empty()) return false;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  // Any port: a UDP connect only picks a route, it sends nothing.
  if (getaddrinfo(host.c_str(), "443", &hints, &found) != 0 || !found) return false;
  bool reachable = false;
  for (addrinfo* a = found; a && !reachable; a = a->ai_next) {
    const int s = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (s < 0) continue;
    reachable = connect(s, a->ai_addr, a->ai_addrlen) == 0;
    close(s);
  }
  freeaddrinfo(found);
  return reachable;
}

bool IsNumericAddress(const std::string& host) {
  in6_addr address{};
  return inet_pton(AF_INET, host.c_str(), &address) == 1 || inet_pton(AF_INET6, host.c_str(), &address) == 1;
}

ReachabilityMonitor::ReachabilityMonitor(std::string host, Handler handler, Probe probe)
    : m_Host(std::move(host)), m_Handler(std::move(handler)), m_Probe(probe) {}

ReachabilityMonitor::~ReachabilityMonitor() {
  if (m_Repeat) NetworkThread::CancelRepeat(m_Repeat);
}

void ReachabilityMonitor::Start() {
  if (m_Repeat || IsKnown()) return;
  if (m_Host.empty()) {
    Report(false);
    return;
  }
  // A numeric address needs no name look-up, only a route look-up, which cannot block: its
  // first check is made at once on the calling thread, so whoever started the monitor reads a
  // known answer from then on. A name is looked up on the network thread.
  uint32_t firstDelay = 0;
  if (IsNumericAddress(m_Host)) {
    Check();
    firstDelay = kCheckIntervalMs;
  }
  m_Repeat = NetworkThread::Repeat(firstDelay, kCheckIntervalMs, [this] { Check(); });
}

void ReachabilityMonitor::Check() {
  const bool reachable = m_Probe(m_Host);
  if (IsKnown() && reachable == IsReachable()) return;
  Report(reachable);
}

void ReachabilityMonitor::Report(bool reachable) {
  m_Reachable.store(reachable, std::memory_order_relaxed);
  m_Known.store(true, std::memory_order_release);
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Reachability of \"%s\": known, %s\n", m_Host.c_str(),
              reachable ? "reachable" : "unreachable");
  if (m_Handler) m_Handler(reachable);
}
