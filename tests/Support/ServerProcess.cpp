/*
 * Starts a server program, learns its ports from the lines it prints, then leaves a thread reading
 * its output until the server is stopped. When the start or one of those lines fails, the
 * constructor returns early with m_Port still -1 and no thread made. m_Lock guards the output
 * between that thread and Output(), and a process-wide set of these locks lets the fork handlers
 * hold them all. Stop and Kill join the thread first, so that they read the last output alone.
 */
#include "ServerProcess.h"

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <set>

namespace VunksTest {

namespace {

struct Drains {
  std::mutex lock;
  std::set<std::mutex*> running;
};

// Never destroyed: the fork handlers can run until the process ends.
Drains& TheDrains() {
  static Drains* drains = new Drains;
  return *drains;
}

}  // namespace

void ServerProcess::HoldDrainsForFork() {
  Drains& drains = TheDrains();
  drains.lock.lock();
  // The set's lock comes first and stays held across the fork, so the set that is unlocked
  // afterwards is the one locked here.
  for (std::mutex* lock : drains.running) lock->lock();
}

void ServerProcess::ReleaseDrainsAfterFork() {
  Drains& drains = TheDrains();
  for (std::mutex* lock : drains.running) lock->unlock();
  drains.lock.unlock();
}

ServerProcess::ServerProcess(const std::string& program, const std::vector<std::string>& args, const Options& options)
    : m_GuardMs(options.guardMs), m_WantControl(options.control) {
  std::vector<std::string> all = args;
  all.insert(all.end(), {"--listen", "127.0.0.1:" + std::to_string(options.port)});
  if (options.control) all.insert(all.end(), {"--control", "127.0.0.1:0"});
  m_Run = std::make_unique<ShellTest::ProgramRun>(program, all, options.env);
  if (!m_Run->IsStarted()) return;
  std::string line, host;
  int port = -1;
  if (!m_Run->ReadLine("listening on ", m_GuardMs, line) || !ReadAddress(line, host, port)) return;
  if (options.control) {
    std::string controlHost;
    int controlPort = -1;
    if (!m_Run->ReadLine("control on ", m_GuardMs, line) || !ReadAddress(line, controlHost, controlPort)) return;
    m_ControlPort = controlPort;
  }
  m_Host = host;
  m_Port = port;
  static std::once_flag registered;
  // Handlers cannot be taken back, so they are registered once and reach each instance through the
  // set.
  std::call_once(registered, [] { pthread_atfork(HoldDrainsForFork, ReleaseDrainsAfterFork, ReleaseDrainsAfterFork); });
  {
    std::lock_guard<std::mutex> drains(TheDrains().lock);
    // Listed before the thread exists, so that no fork can miss a running drain.
    TheDrains().running.insert(&m_Lock);
  }
  m_Drain = std::thread([this] {
    std::unique_lock<std::mutex> lock(m_Lock);
    m_DrainStarted = true;
    m_Wake.notify_all();
    while (!m_StopDrain && m_Run->ReadAvailable()) m_Wake.wait_for(lock, std::chrono::milliseconds(20));
  });
  // A new thread allocates as it starts, before it first takes its lock: the test may fork as
  // soon as this returns (a scenario in a fresh process), so it waits until the thread is in
  // its loop, where a fork finds it asleep or holding the lock the fork takes first.
  std::unique_lock<std::mutex> lock(m_Lock);
  m_Wake.wait(lock, [this] { return m_DrainStarted; });
}

void ServerProcess::StopDrain() {
  // Not joinable after a failed start or an earlier stop, which lets the destructor call Stop()
  // again.
  if (!m_Drain.joinable()) return;
  {
    std::lock_guard<std::mutex> drains(TheDrains().lock);
    // Leaves the set before m_Lock can be destroyed, or a later fork would lock a dead mutex.
    TheDrains().running.erase(&m_Lock);
  }
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_StopDrain = true;
  }
  m_Wake.notify_all();
  m_Drain.join();
}

bool ServerProcess::ReadAddress(const std::string& address, std::string& host, int& port) {
  const size_t colon = address.rfind(':');
  // The colon and port take at most 6 characters: ":65535" passes, ":123456" does not, so stoi
  // cannot overflow.
  if (colon == std::string::npos || colon == 0 || colon + 1 >= address.size() || address.size() - colon > 6)
    return false;
  for (size_t i = colon + 1; i < address.size(); ++i)
    if (address[i] < '0' || address[i] > '9') return false;
  host = address.substr(0, colon);
  port = std::stoi(address.substr(colon + 1));
  return port > 0 && port <= 65535;
}

std::string ServerProcess::Output() {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Run->ReadAvailable();
  return m_Run->GetOutput();
}

int ServerProcess::Stop() {
  StopDrain();
  if (!m_Run || !m_Run->IsStarted()) return m_ExitCode;
  m_Run->Signal(SIGTERM);
  m_ExitCode = m_Run->FinishWithin(m_GuardMs);
  return m_ExitCode;
}

int ServerProcess::Kill() {
  StopDrain();
  if (!m_Run || !m_Run->IsStarted()) return m_ExitCode;
  m_Run->Signal(SIGKILL);
  m_ExitCode = m_Run->FinishWithin(m_GuardMs);
  return m_ExitCode;
}

}  // namespace VunksTest
