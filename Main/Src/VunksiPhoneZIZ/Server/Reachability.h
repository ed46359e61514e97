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
