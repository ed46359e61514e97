/*
 * A single worker thread passes in a loop over posted jobs, libcurl transfers and due repeats,
 * then sleeps in the poll until the nearest deadline or a wake. Post and Repeat start it on
 * demand; callers on other threads only change the lists under g_Lock and wake it. A transfer's
 * callback is kept under its easy handle and runs once the handle is out of the multi handle.
 * Stopping sets a flag, joins the thread, then frees what is left.
 */
#include "VunksiPhoneZIZ/Server/NetworkThread.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Repeating {
  uint64_t id;
  Clock::time_point due;
  std::chrono::milliseconds interval;
  std::function<void()> job;
};

// g_RunLock is held while the thread runs a job, a repeat or transfer callbacks, so that
// CancelRepeat from another thread waits a running repeat out; g_Lock guards the lists. Order:
// g_RunLock before g_Lock.
std::recursive_mutex g_RunLock;
std::mutex g_Lock;
std::thread g_Thread;
std::atomic<bool> g_Running{false};
bool g_Stop = false;
CURLM* g_Multi = nullptr;
std::deque<std::function<void()>> g_Jobs;
std::vector<Repeating> g_Repeats;
uint64_t g_NextRepeat = 1;
std::map<CURL*, std::function<void(int)>> g_Transfers;  // network thread only
std::atomic<std::thread::id> g_ThreadId;

void Loop();

// g_Lock held.
void StartLocked() {
  if (g_Running.load()) return;
  static std::once_flag curlStarted;
  std::call_once(curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  g_Multi = curl_multi_init();
  g_Stop = false;
  g_Running.store(true);
  // The caller still holds g_Lock, which the first pass needs, so g_ThreadId is stored before any
  // job can run.
  g_Thread = std::thread(Loop);
  g_ThreadId.store(g_Thread.get_id());
}

void Wake() {
  // libcurl remembers a wakeup sent before the poll begins, so a job queued between the end of a
  // pass and the poll is not left waiting.
  if (g_Multi) curl_multi_wakeup(g_Multi);
}

void FinishTransfers() {
  CURLMsg* message;
  int left = 0;
  while ((message = curl_multi_info_read(g_Multi, &left))) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    // Removing the handle invalidates message, so its handle and result are copied out first.
    const int result = int(message->data.result);
    curl_multi_remove_handle(g_Multi, easy);
    auto it = g_Transfers.find(easy);
    if (it == g_Transfers.end()) continue;
    auto done = std::move(it->second);
    g_Transfers.erase(it);
    done(result);
  }
}

void Loop() {
  for (;;) {
    int timeoutMs = 1000;
    {
      std::unique_lock<std::recursive_mutex> run(g_RunLock);
      std::vector<std::function<void()>> jobs;
      std::vector<std::function<void()>*> due;
      {
        std::lock_guard<std::mutex> guard(g_Lock);
        if (g_Stop) break;
        // Jobs run without g_Lock, so a job may post another; that one waits for the next pass.
        jobs.assign(std::make_move_iterator(g_Jobs.begin()), std::make_move_iterator(g_Jobs.end()));
        g_Jobs.clear();
      }
      for (auto& job : jobs) job();
      int running = 0;
      curl_multi_perform(g_Multi, &running);
      FinishTransfers();
      // Repeats: each due one runs once and is moved to its next time.
      const Clock::time_point now = Clock::now();
      // Numbers, not pointers: a job may add or cancel repeats, which moves the vector's elements.
      std::vector<uint64_t> ids;
      {
        std::lock_guard<std::mutex> guard(g_Lock);
        for (auto& r : g_Repeats) {
          if (r.due <= now) ids.push_back(r.id);
        }
      }
      for (const uint64_t id : ids) {
        std::function<void()> job;
        {
          std::lock_guard<std::mutex> guard(g_Lock);
          auto it = std::find_if(g_Repeats.begin(), g_Repeats.end(), [id](const Repeating& r) { return r.id == id; });
          if (it == g_Repeats.end()) continue;  // cancelled by an earlier one
          // Counted from this pass, so missed runs are not made up: interval 1000, due at 5000,
          // reached at 7300 gives one run and then 8300.
          it->due = now + it->interval;
          // A copy, so a job that cancels itself does not destroy the function being run.
          job = it->job;
        }
        job();
      }
      long curlTimeout = -1;
      curl_multi_timeout(g_Multi, &curlTimeout);
      std::lock_guard<std::mutex> guard(g_Lock);
      if (!g_Jobs.empty()) timeoutMs = 0;
      // libcurl gives -1 for no timer. With 250 from libcurl and a repeat due in 40, the 1000 ms
      // ceiling drops to 250, then 40.
      if (curlTimeout >= 0) timeoutMs = std::min<int>(timeoutMs, int(curlTimeout));
      for (const auto& r : g_Repeats) {
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(r.due - Clock::now()).count();
        timeoutMs = std::min<int>(timeoutMs, int(std::max<long long>(0, wait)));
      }
    }
    // Both locks are free during the sleep, so other threads can post and cancel.
    curl_multi_poll(g_Multi, nullptr, 0, timeoutMs, nullptr);
  }
  // Stopping: every transfer still running ends here, as failed.
  std::lock_guard<std::recursive_mutex> run(g_RunLock);
  auto transfers = std::move(g_Transfers);
  g_Transfers.clear();
  for (auto& [easy, done] : transfers) {
    curl_multi_remove_handle(g_Multi, easy);
    done(int(CURLE_ABORTED_BY_CALLBACK));
  }
}

struct StopAtExit {
  // Declared after the locks and lists, so destroyed before them; a thread still joinable at exit
  // would terminate the process.
  ~StopAtExit() { StopNetworkThread(); }
} g_StopAtExit;

}  // namespace

namespace NetworkThread {

void Post(std::function<void()> job) {
  std::lock_guard<std::mutex> guard(g_Lock);
  StartLocked();
  g_Jobs.push_back(std::move(job));
  Wake();
}

bool PostIfRunning(std::function<void()> job) {
  std::lock_guard<std::mutex> guard(g_Lock);
  if (!g_Running.load() || g_Stop) return false;
  g_Jobs.push_back(std::move(job));
  Wake();
  return true;
}

uint64_t Repeat(uint32_t firstDelayMs, uint32_t intervalMs, std::function<void()> job) {
  std::lock_guard<std::mutex> guard(g_Lock);
  StartLocked();
  const uint64_t id = g_NextRepeat++;
  g_Repeats.push_back(
      {id, Clock::now() + std::chrono::milliseconds(firstDelayMs), std::chrono::milliseconds(intervalMs), std::move(job)});
  Wake();
  return id;
}

void CancelRepeat(uint64_t id) {
  // Waits for the whole pass, so a caller must not hold a lock that a job or callback needs.
  std::lock_guard<std::recursive_mutex> run(g_RunLock);
  std::lock_guard<std::mutex> guard(g_Lock);
  g_Repeats.erase(std::remove_if(g_Repeats.begin(), g_Repeats.end(), [id](const Repeating& r) { return r.id == id; }),
                  g_Repeats.end());
}

void AddTransfer(CURL* easy, std::function<void(int result)> done) {
  g_Transfers[easy] = std::move(done);
  curl_multi_add_handle(g_Multi, easy);
}

void RemoveTransfer(CURL* easy) {
  // A finished transfer has already left the map, so removing it again does nothing.
  if (g_Transfers.erase(easy)) curl_multi_remove_handle(g_Multi, easy);
}

bool IsNetworkThread() { return g_Running.load() && std::this_thread::get_id() == g_ThreadId.load(); }
bool IsRunning() { return g_Running.load(); }

}  // namespace NetworkThread

void StopNetworkThread() {
  std::thread thread;
  {
    std::lock_guard<std::mutex> guard(g_Lock);
    if (!g_Running.load()) return;
    g_Stop = true;
    Wake();
    // Moved out so the join happens without g_Lock, which the loop needs to see g_Stop. Must not
    // be reached from the network thread, which cannot join itself.
    thread = std::move(g_Thread);
  }
  thread.join();
  std::lock_guard<std::mutex> guard(g_Lock);
  curl_multi_cleanup(g_Multi);
  g_Multi = nullptr;
  g_Jobs.clear();
  g_Repeats.clear();
  g_Running.store(false);
}
