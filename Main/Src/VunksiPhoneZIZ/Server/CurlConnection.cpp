// The libcurl connection: one easy handle per attempt on the network thread's multi handle.
// Verification of the server's certificate and host name is always on, HTTPS only, TLS 1.2 at
// least, no redirect followed; every option is set on every handle and recorded as set, so tests
// read them back through the connection.
#include <curl/curl.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "VunksiPhoneZIZ/Server/HTTPConnection.h"
#include "VunksiPhoneZIZ/Server/NetworkThread.h"

namespace {

// What an attempt shares between its owner (the request's thread) and the network thread.
struct Transfer {
  std::mutex lock;  // held while an event is delivered, and while the owner cancels
  HTTPConnectionEvents* events = nullptr;
  uint32_t attempt = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;  // libcurl reads the body from here
  HTTPTransportOptions options;
  bool responded = false;
  std::vector<std::string> headerLines;  // the header fields of the response being read

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

size_t OnHeader(char* text, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // The blank line ends a response's header block; interim (1xx) responses are skipped.
  if (!(n == 2 && text[0] == '\r' && text[1] == '\n') && !(n == 1 && text[0] == '\n')) {
    std::string line(text, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // A status line starts a response's block; the fields of an earlier (interim) one go.
    if (line.rfind("HTTP/", 0) == 0) {
      t->headerLines.clear();
    } else if (t->headerLines.size() < 100) {
      t->headerLines.push_back(std::move(line));
    }
    return n;
  }
  long status = 0;
  curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 100 && status < 200) return n;
  std::lock_guard<std::mutex> guard(t->lock);
  if (!t->events) return 0;
  t->responded = true;
  for (const std::string& line : t->headerLines) t->events->OnHeaderLine(t->attempt, line);
  t->headerLines.clear();
  return t->events->OnResponse(t->attempt, int32_t(status)) ? n : 0;
}

size_t OnBody(char* bytes, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::lock_guard<std::mutex> guard(t->lock);
  if (!t->events || !t->responded) return 0;
  return t->events->OnData(t->attempt, reinterpret_cast<const uint8_t*>(bytes), n) ? n : 0;
}

void OnDone(const std::shared_ptr<Transfer>& t, int result) {
  std::lock_guard<std::mutex> guard(t->lock);
  HTTPConnectionEvents* events = t->events;
  t->events = nullptr;
  if (!events) return;
  if (result == CURLE_OK && t->responded) {
    events->OnFinish(t->attempt);
  } else {
    events->OnFailure(t->attempt);
  }
}

class CurlConnection final : public HTTPConnection {
 public:
  explicit CurlConnection(std::shared_ptr<Transfer> transfer) : m_Transfer(std::move(transfer)) {}
  ~CurlConnection() override {
    {
      std::lock_guard<std::mutex> guard(m_Transfer->lock);
      m_Transfer->events = nullptr;
    }
    // A stopped thread has ended every transfer already.
    std::shared_ptr<Transfer> transfer = std::move(m_Transfer);
    NetworkThread::PostIfRunning([transfer] { NetworkThread::RemoveTransfer(transfer->easy); });
  }
  HTTPTransportOptions Options() const override { return m_Transfer->options; }

 private:
  std::shared_ptr<Transfer> m_Transfer;
};

// Sets a number option and records it.
bool SetLong(Transfer& t, CURLoption option, long value, long& record) {
  record = value;
  return curl_easy_setopt(t.easy, option, value) == CURLE_OK;
}

bool SetText(Transfer& t, CURLoption option, const char* value, std::string* record) {
  if (record) *record = value ? value : "";
  return curl_easy_setopt(t.easy, option, value) == CURLE_OK;
}

class CurlConnector final : public HTTPConnector {
 public:
  std::unique_ptr<HTTPConnection> Start(const PreparedHTTPRequest& prepared, HTTPConnectionEvents& events,
                                        uint32_t attempt) override {
    auto t = std::make_shared<Transfer>();
    t->easy = curl_easy_init();
    if (!t->easy) return nullptr;
    t->events = &events;
    t->attempt = attempt;
    t->body = prepared.body;
    HTTPTransportOptions& o = t->options;
    bool ok = SetText(*t, CURLOPT_URL, prepared.url.c_str(), nullptr);
    // Trust: the server's chain and its host name are always checked.
    ok = SetLong(*t, CURLOPT_SSL_VERIFYPEER, 1L, o.verifyPeer) && ok;
    ok = SetLong(*t, CURLOPT_SSL_VERIFYHOST, 2L, o.verifyHost) && ok;
    ok = SetLong(*t, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2), o.sslVersion) && ok;
    ok = SetText(*t, CURLOPT_PROTOCOLS_STR, "https", &o.protocols) && ok;
    ok = SetText(*t, CURLOPT_REDIR_PROTOCOLS_STR, "https", nullptr) && ok;
    ok = SetLong(*t, CURLOPT_FOLLOWLOCATION, 0L, o.followLocation) && ok;
    if (!prepared.caFile.empty()) {
      // The configured authorities only, not the system's folder beside them.
      ok = SetText(*t, CURLOPT_CAINFO, prepared.caFile.c_str(), &o.caInfo) && ok;
      ok = SetText(*t, CURLOPT_CAPATH, nullptr, nullptr) && ok;
    }
    ok = SetLong(*t, CURLOPT_TIMEOUT_MS, long(prepared.timeoutMs), o.timeoutMs) && ok;
    long unused = 0;
    ok = SetLong(*t, CURLOPT_NOSIGNAL, 1L, unused) && ok;
    // Every attempt on a connection of its own: libcurl sends a request again, unseen, when a
    // reused connection drops it, so one attempt could reach the server twice.
    ok = SetLong(*t, CURLOPT_FRESH_CONNECT, 1L, unused) && ok;
    ok = SetLong(*t, CURLOPT_FORBID_REUSE, 1L, unused) && ok;
    if (prepared.verb == "POST") {
      ok = SetLong(*t, CURLOPT_POST, 1L, unused) && ok;
    } else if (prepared.verb != "GET") {
      ok = SetText(*t, CURLOPT_CUSTOMREQUEST, prepared.verb.c_str(), nullptr) && ok;
    }
    if (prepared.hasBody || prepared.verb == "POST") {
      ok = curl_easy_setopt(t->easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->body.size())) == CURLE_OK && ok;
      ok = curl_easy_setopt(t->easy, CURLOPT_POSTFIELDS, t->body.data()) == CURLE_OK && ok;
    }
    for (const auto& [name, value] : prepared.headers) {
      t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    }
    // No "Expect: 100-continue" round trip before a body.
    t->headers = curl_slist_append(t->headers, "Expect:");
    ok = curl_easy_setopt(t->easy, CURLOPT_HTTPHEADER, t->headers) == CURLE_OK && ok;
    ok = curl_easy_setopt(t->easy, CURLOPT_HEADERFUNCTION, &OnHeader) == CURLE_OK && ok;
    ok = curl_easy_setopt(t->easy, CURLOPT_HEADERDATA, t.get()) == CURLE_OK && ok;
    ok = curl_easy_setopt(t->easy, CURLOPT_WRITEFUNCTION, &OnBody) == CURLE_OK && ok;
    ok = curl_easy_setopt(t->easy, CURLOPT_WRITEDATA, t.get()) == CURLE_OK && ok;
    if (!ok) return nullptr;
    NetworkThread::Post([t] { NetworkThread::AddTransfer(t->easy, [t](int result) { OnDone(t, result); }); });
    return std::make_unique<CurlConnection>(t);
  }
};

std::atomic<HTTPConnector*> g_Installed{nullptr};

}  // namespace

HTTPConnector& GetCurlConnector() {
  static CurlConnector connector;
  return connector;
}

HTTPConnector& GetHTTPConnector() {
  HTTPConnector* installed = g_Installed.load();
  return installed ? *installed : GetCurlConnector();
}

void SetHTTPConnector(HTTPConnector* connector) { g_Installed.store(connector); }
