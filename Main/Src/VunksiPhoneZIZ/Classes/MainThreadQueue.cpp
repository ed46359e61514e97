/*
 * Collects jobs from other threads under m_Lock and runs them in batches from Drain. Post stores
 * the job first and pushes the SDL wake event after, so a woken loop finds the job waiting.
 */
#include "VunksiPhoneZIZ/Classes/MainThreadQueue.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <utility>

namespace {
// Zero means no wake event: posts still queue their jobs but push nothing.
std::atomic<uint32_t> g_WakeType{0};
}

MainThreadQueue::MainThreadQueue() : m_MainThread(std::this_thread::get_id()) {}

MainThreadQueue& MainThreadQueue::Get() {
  static MainThreadQueue queue;
  return queue;
}

void MainThreadQueue::SetMainThread(std::thread::id id) {
  std::lock_guard<std::mutex> hold(m_Lock);
  m_MainThread = id;
}

bool MainThreadQueue::IsMainThread() const { return std::this_thread::get_id() == m_MainThread; }

void MainThreadQueue::StopWaking() { g_WakeType.store(0); }

uint32_t MainThreadQueue::WakeEventType() {
  if (g_WakeType.load() == 0 && SDL_WasInit(SDL_INIT_EVENTS)) {
    const Uint32 type = SDL_RegisterEvents(1);
    if (type != static_cast<Uint32>(-1)) {
      uint32_t expected = 0;
      // The exchange succeeds only while the value is still 0, so a type stored in the meantime is
      // kept.
      g_WakeType.compare_exchange_strong(expected, type);
    }
  }
  return g_WakeType.load();
}

void MainThreadQueue::Post(Job job) {
  {
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Jobs.push_back(std::move(job));
  }
  const uint32_t wake = g_WakeType.load();
  if (wake != 0) {
    SDL_Event e{};
    e.type = wake;
    SDL_PushEvent(&e);
  }
}

size_t MainThreadQueue::Drain() {
  size_t ran = 0;
  for (;;) {
    std::vector<Job> jobs;
    {
      std::lock_guard<std::mutex> hold(m_Lock);
      // Swapping the batch out lets jobs run without the lock, so a job may call Post; its job is
      // taken in the next round.
      jobs.swap(m_Jobs);
    }
    if (jobs.empty()) return ran;
    for (Job& job : jobs) {
      if (job) job();
      ++ran;
    }
  }
}

size_t MainThreadQueue::Pending() {
  std::lock_guard<std::mutex> hold(m_Lock);
  return m_Jobs.size();
}
