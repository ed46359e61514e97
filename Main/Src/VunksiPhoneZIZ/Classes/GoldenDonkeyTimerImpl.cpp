/*
 * Fetches a small number over HTTP on a worker thread and publishes it through an atomic.
 * startServerLookup builds the URL on the calling thread and hands it to workerThread, which runs
 * Fetch, checks the answer with ParseCooldownMinutes and stores only a positive result.
 * stopServerLookup sets the flag that the transfer's progress callback reads, then joins the
 * thread. The mutex is held during joins, so the worker must not take it; it gets by with atomics
 * and its own copy of the URL.
 */
#include "VunksiPhoneZIZ/Classes/GoldenDonkeyTimerImpl.h"

#include <curl/curl.h>

#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "XBase/XLog.h"

namespace {

// The answer is a few digits: anything longer is cut off and fails.
constexpr size_t kMaxAnswer = 64;

// The body can arrive in pieces, so the limit applies to the sum: with 60 bytes held, 5 more make
// 65 and are refused. libcurl takes a return value smaller than the delivered size as a write
// error.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* text = static_cast<std::string*>(user);
  const size_t n = size * count;
  if (text->size() + n > kMaxAnswer) return 0;  // ends the transfer as failed
  text->append(data, n);
  return n;
}

// libcurl calls it often during a transfer (about once a second when nothing moves): non-zero
// aborts the transfer.
int AbortWhenStopped(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(user)->load(std::memory_order_acquire) ? 1 : 0;
}

// The body of a GET of url, when it answered with a 2xx status; false too when stop was set
// during the transfer.
bool Fetch(const std::string& url, std::string& body, std::atomic<bool>& stop) {
  // Several timers can exist, each with its own worker, so the global set-up runs under call_once.
  static std::once_flag curlStarted;
  std::call_once(curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
  // A redirect is not followed, and its 3xx status then fails the range test at the end.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals for its timeouts, which do not suit a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 20000L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  // Progress calls are off by default; without this AbortWhenStopped would not run, and a stop
  // could wait for the full timeout.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopped);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);
  const CURLcode result = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  return result == CURLE_OK && status >= 200 && status < 300;
}

std::string ConfiguredUrl() {
  const OnlineServiceConfig& config = GetOnlineServiceConfig();
  if (!config.valid || config.advertHost.empty()) return {};
  // An IPv6 address needs brackets in a URL, or its colons would run into the one before the port.
  const bool ipv6 = config.advertHost.find(':') != std::string::npos;
  const std::string host = ipv6 ? "[" + config.advertHost + "]" : config.advertHost;
  return "http://" + host + ":" + std::to_string(config.advertTimePort) + "/config/time";
}

}  // namespace

GoldenDonkeyTimerImpl* GoldenDonkeyTimerImpl::theInstance() {
  static GoldenDonkeyTimerImpl instance;
  return &instance;
}

GoldenDonkeyTimerImpl::~GoldenDonkeyTimerImpl() { stopServerLookup(); }

int32_t GoldenDonkeyTimerImpl::ParseCooldownMinutes(const char* bytes, size_t size) {
  // Five digits are enough for kMaxMinutes and keep the sum at or below 99999, so it cannot
  // overflow. Leading zeros pass (00060 gives 60), but a trailing newline makes the whole answer
  // 0.
  if (!bytes || size == 0 || size > 5) return 0;
  int32_t minutes = 0;
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] < '0' || bytes[i] > '9') return 0;
    minutes = minutes * 10 + (bytes[i] - '0');
  }
  return minutes >= 1 && minutes <= kMaxMinutes ? minutes : 0;
}

void GoldenDonkeyTimerImpl::startServerLookup() {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (m_Started || m_Stop.load()) return;
  m_Started = true;
  m_Worker = std::thread([this, url = ConfiguredUrl()] { workerThread(url); });
}

void GoldenDonkeyTimerImpl::stopServerLookup() {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Stop.store(true, std::memory_order_release);
  // After a join the thread is no longer joinable, so the destructor can repeat an earlier stop
  // without harm.
  if (m_Worker.joinable()) m_Worker.join();
}

void GoldenDonkeyTimerImpl::workerThread(std::string url) {
  std::string body;
  const int32_t minutes = !url.empty() && Fetch(url, body, m_Stop) ? ParseCooldownMinutes(body.data(), body.size()) : 0;
  if (minutes > 0) {
    m_Minutes.store(minutes, std::memory_order_release);
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "\n********** Zozodo vavozu cooldown time from server = %d mins **********\n",
                minutes);
  } else if (!m_Stop.load(std::memory_order_acquire)) {  // a stopped lookup did not fail
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "\n********** FAILED to get zozodo vavozu cooldown time from server **********\n");
  }
}

void GoldenDonkeyTimerImpl::LookupNowForTest(const std::string& url) {
  std::lock_guard<std::mutex> guard(m_Lock);
  // Assigning to a std::thread that is still joinable ends the program, so an earlier worker is
  // joined first.
  if (m_Worker.joinable()) m_Worker.join();
  m_Started = true;
  m_Worker = std::thread([this, url] { workerThread(url); });
  m_Worker.join();
}

void GoldenDonkeyTimerImpl::WaitForTest() {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (m_Worker.joinable()) m_Worker.join();
}

void GoldenDonkeyTimerImpl::ResetForTest() {
  std::lock_guard<std::mutex> guard(m_Lock);
  // Joined before the fields are cleared, or a late worker could store its minutes after the
  // reset.
  if (m_Worker.joinable()) m_Worker.join();
  m_Started = false;
  m_Stop.store(false);
  m_Minutes.store(0);
}
