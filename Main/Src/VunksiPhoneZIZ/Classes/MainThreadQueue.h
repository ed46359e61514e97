// Work for the main thread: every window, cursor, dialog and quit request made on another
// thread is queued here as a closure and run by the main loop, in posting order, between
// frames. Posting never waits. Off the main thread the only SDL call made is SDL_PushEvent,
// which wakes the main loop's event wait.
#pragma once
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class MainThreadQueue {
 public:
  using Job = std::function<void()>;

  // The program's queue; its main thread is the thread that first asked for it unless
  // SetMainThread names another.
  static MainThreadQueue& Get();

  void SetMainThread(std::thread::id id);
  bool IsMainThread() const;
  // Queues the job (also from the main thread: it runs at the next drain) and wakes the main
  // loop when SDL's events are up.
  void Post(Job job);
  // On the main thread: runs every job queued so far, including those they queue; the count.
  size_t Drain();
  size_t Pending();

  // On the main thread, once SDL's events are up: registers (once) and returns the SDL event
  // type that wakes the main loop; 0 while SDL's events are down.
  static uint32_t WakeEventType();
  // Before SDL's events go down: posts no longer push a wake event.
  static void StopWaking();

 private:
  MainThreadQueue();
  std::mutex m_Lock;
  std::vector<Job> m_Jobs;
  std::thread::id m_MainThread;
};
