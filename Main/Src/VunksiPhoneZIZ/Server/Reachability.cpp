/*
 * Owns the web service's one monitor and turns its reports into two process-wide flags. The lock
 * guards the monitor pointer, while the flags are atomics read without it. ScriptedReachability
 * feeds the same handler and so drives the same flags.
 */
#include "VunksiPhoneZIZ/Server/Reachability.h"

#include <mutex>

#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/ReachabilityMonitor.h"

std::atomic<bool> g_bReachabilityKnown{false};
std::atomic<bool> g_bNetworkReachable{false};

namespace {
std::mutex g_MonitorLock;
// Left to the end of the process when not stopped: the network thread's own end stops its checks.
ReachabilityMonitor* g_Monitor = nullptr;
}  // namespace

void StartReachabilityMonitor() {
  std::lock_guard<std::mutex> guard(g_MonitorLock);
  if (g_Monitor) return;
  g_Monitor = new ReachabilityMonitor(GetOnlineServiceConfig().ReachabilityHostName(),
                                      &DDReachability_Handler::handleReachability);
  // Can report on this thread with g_MonitorLock held, so the handler must not take that lock.
  g_Monitor->Start();
}

void StopReachabilityMonitor() {
  std::lock_guard<std::mutex> guard(g_MonitorLock);
  delete g_Monitor;
  g_Monitor = nullptr;
  // Cleared after the delete, since a report before it would set them again.
  g_bReachabilityKnown.store(false);
  g_bNetworkReachable.store(false);
}

const ReachabilityMonitor* GetReachabilityMonitor() {
  std::lock_guard<std::mutex> guard(g_MonitorLock);
  return g_Monitor;
}

void DDReachability_Handler::handleReachability(bool reachable) {
  // The answer goes first: whoever acquires known as true then sees it.
  g_bNetworkReachable.store(reachable, std::memory_order_relaxed);
  g_bReachabilityKnown.store(true, std::memory_order_release);
}

ScriptedReachability::ScriptedReachability()
    : m_WasKnown(g_bReachabilityKnown.load()), m_WasReachable(g_bNetworkReachable.load()) {
  g_bReachabilityKnown.store(false);
  g_bNetworkReachable.store(false);
}

ScriptedReachability::~ScriptedReachability() {
  g_bNetworkReachable.store(m_WasReachable);
  g_bReachabilityKnown.store(m_WasKnown);
}

void ScriptedReachability::Report(bool reachable) { DDReachability_Handler::handleReachability(reachable); }
