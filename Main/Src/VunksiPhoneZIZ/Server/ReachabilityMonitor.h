// A reachability monitor of one host: it resolves the host and checks that a route to it exists
// (a UDP socket can be connected to one of its addresses), once at start (on the starting thread
// for a numeric address, which needs no name look-up; on the network thread for a name) and then
// every 10 seconds on the network thread, and reports the first answer and every change to its handler,
// with one log line each (host, known, reachable). A monitor of no host is known and unreachable
// at once. One monitor per host: the web service has one, other transports make their own.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

// True when host resolves and a UDP socket can be connected to one of its addresses (nothing is
// sent).
bool ProbeRoute(const std::string& host);
// True when host is an IPv4 or IPv6 address written out, not a name.
bool IsNumericAddress(const std::string& host);

class ReachabilityMonitor {
 public:
  static constexpr uint32_t kCheckIntervalMs = 10000;
  using Handler = std::function<void(bool reachable)>;
  using Probe = bool (*)(const std::string& host);

  ReachabilityMonitor(std::string host, Handler handler, Probe probe = &ProbeRoute);
  // Stops the checks; once it returns the handler is not called again.
  ~ReachabilityMonitor();
  ReachabilityMonitor(const ReachabilityMonitor&) = delete;
  ReachabilityMonitor& operator=(const ReachabilityMonitor&) = delete;

  // The first check (at once on the calling thread for a numeric address, else on the network
  // thread), then one every 10 s on the network thread; with no host, the report (known,
  // unreachable) at once on the calling thread.
  void Start();
  // One check now, on the calling thread: reports when it is the first or the answer changed.
  void Check();

  const std::string& Host() const { return m_Host; }
  bool IsKnown() const { return m_Known.load(std::memory_order_acquire); }
  bool IsReachable() const { return m_Reachable.load(std::memory_order_relaxed); }

 private:
  void Report(bool reachable);

  std::string m_Host;
  Handler m_Handler;
  Probe m_Probe;
  std::atomic<bool> m_Known{false};
  std::atomic<bool> m_Reachable{false};
  uint64_t m_Repeat = 0;
};
