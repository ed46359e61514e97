#include "VunksiPhoneZIZ/Server/Reachability.h"

std::atomic<bool> g_bReachabilityKnown{false};
std::atomic<bool> g_bNetworkReachable{false};

void DDReachability_Handler::handleReachability(bool reachable) {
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
