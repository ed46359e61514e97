// The process-wide reachability of the web service: unknown until the monitor's first report,
// then whether a route to the watched host exists. Written by the monitor's report (network
// thread), read by the request pool (logic thread).
#pragma once
#include <atomic>

extern std::atomic<bool> g_bReachabilityKnown;
extern std::atomic<bool> g_bNetworkReachable;

// Creates and starts the web service's monitor once (the launch calls it); later calls do
// nothing.
void StartReachabilityMonitor();
// Stops and destroys the web service's monitor (the exit, and tests); reachability is unknown
// again and the next StartReachabilityMonitor makes a new monitor.
void StopReachabilityMonitor();
// The web service's monitor, null before the first start.
class ReachabilityMonitor;
const ReachabilityMonitor* GetReachabilityMonitor();

// The handler of the web service's monitor: every report sets both globals.
struct DDReachability_Handler {
  static void handleReachability(bool reachable);
};

// Tests: stands in for the web service's monitor. While it lives reachability starts unknown
// and follows its reports; its end puts back what was there before.
class ScriptedReachability {
 public:
  ScriptedReachability();
  ~ScriptedReachability();
  ScriptedReachability(const ScriptedReachability&) = delete;
  ScriptedReachability& operator=(const ScriptedReachability&) = delete;
  // A report of the monitor: known, and reachable or not.
  void Report(bool reachable);

 private:
  bool m_WasKnown;
  bool m_WasReachable;
};
