// The platform services' network thread: it drives one libcurl multi handle (where the HTTPS
// requests' connections start, receive and finish) and runs posted jobs and repeating checks
// (the reachability monitors). Started on first use, stopped and joined by StopNetworkThread and
// at the exit, so nothing is left running.
#pragma once
#include <cstdint>
#include <functional>

typedef void CURL;

namespace NetworkThread {

// Runs job on the network thread, soon (starts the thread when it is not running).
void Post(std::function<void()> job);
// The same while the thread runs; otherwise drops the job and returns false.
bool PostIfRunning(std::function<void()> job);
// Runs job on the network thread every intervalMs milliseconds of the steady clock, the first
// time after firstDelayMs. Returns its number for CancelRepeat.
uint64_t Repeat(uint32_t firstDelayMs, uint32_t intervalMs, std::function<void()> job);
// Once it returns, the repeating job does not run again (it may be running on the network
// thread as this is called from another thread; from the network thread itself it is safe).
void CancelRepeat(uint64_t id);

// Network thread only: adds an easy handle to the multi handle; done runs on the network thread
// with its result when the transfer ends, after the handle was taken out of the multi handle.
void AddTransfer(CURL* easy, std::function<void(int result)> done);
// Network thread only: takes an easy handle out before it ended (done does not run).
void RemoveTransfer(CURL* easy);

bool IsNetworkThread();
// The thread runs (tests: none is left behind).
bool IsRunning();

}  // namespace NetworkThread

// Stops the network thread and joins it: transfers still running are taken out and ended, jobs
// not yet run are dropped, repeats are forgotten. A later use starts it again.
void StopNetworkThread();
