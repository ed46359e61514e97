/*
 * Runs one HTTPS download at a time and reports it to a delegate. download checks the address and
 * starts a connection, whose events fill a Shared record under its lock; Update takes out what is
 * new and calls the delegate with the lock released. A failure found while starting is kept as
 * pending for the next Update, whereas a call made during a download is refused at once. cleanup
 * returns the helper to idle and runs before the closing callback.
 */
#include "VunksiPhoneZIZ/Classes/DownloadHelper.h"

#include <cctype>
#include <cstdlib>
#include <utility>

#include "VunksiPhoneZIZ/Server/HTTPConnection.h"
#include "XBase/XLog.h"

namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  for (size_t i = 0; prefix[i]; ++i) {
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// Both sides are lowered here, so either may hold capitals. The sizes are compared first, which
// keeps b[i] in range.
bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string Trim(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  return text.substr(at);
}

// The file name of a Content-Disposition value ("attachment; filename="x.png""); empty when
// it names none. "filename*" (an encoded name) is taken as well, without its charset part.
std::string DispositionName(const std::string& value) {
  // A later name replaces an earlier one: filename="a.png"; filename*=UTF-8''b.png gives b.png.
  std::string best;
  size_t at = 0;
  while (at < value.size()) {
    size_t end = value.find(';', at);
    if (end == std::string::npos) end = value.size();
    const std::string part = Trim(value.substr(at, end - at));
    at = end + 1;
    const size_t eq = part.find('=');
    if (eq == std::string::npos) continue;
    std::string key = Trim(part.substr(0, eq));
    std::string name = Trim(part.substr(eq + 1));
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (key == "filename*") {
      const size_t quote = name.find("''");
      if (quote != std::string::npos) name = name.substr(quote + 2);
    } else if (key != "filename") {
      continue;
    }
    // The size test keeps a lone quote from counting as both the opening and the closing one,
    // which would make size() - 2 wrap around.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    if (!name.empty()) best = name;
  }
  return best;
}

// The last part of a URL's path, without query or fragment.
std::string LastPathPart(const std::string& url) {
  const size_t scheme = url.find("://");
  const size_t pathStart = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  if (pathStart == std::string::npos) return {};
  std::string path = url.substr(pathStart);
  const size_t cut = path.find_first_of("?#");
  if (cut != std::string::npos) path.resize(cut);
  // A slash is found in any case, because path begins with one and the cut comes after it.
  const size_t slash = path.rfind('/');
  return path.substr(slash + 1);
}

}  // namespace

// What the connection's events (on the network thread) leave for Update (on the owner's).
struct DownloadHelper::Shared final : HTTPConnectionEvents {
  // Taken by each event and by Update while it reads, but not held during delegate calls.
  std::mutex lock;
  std::string url;
  std::string dispositionName;
  // -1 stands for an unknown length, either not announced or not a plain number.
  long long expectedLength = -1;
  bool responded = false;
  bool nameTold = false;
  int32_t status = 0;
  bool badStatus = false;
  bool tooLarge = false;
  std::vector<uint8_t> data;
  double fraction = -1;
  // Starts true because there is no fraction to tell yet. OnData clears it and Update sets it
  // again, so several blocks between two updates give one report with the newest value.
  bool fractionTold = true;
  enum class End { kNone, kFinished, kFailed } end = End::kNone;

  void OnHeaderLine(uint32_t, const std::string& line) override {
    const size_t colon = line.find(':');
    // A line without a colon, such as the status line, carries no field and is skipped.
    if (colon == std::string::npos) return;
    const std::string name = Trim(line.substr(0, colon));
    const std::string value = Trim(line.substr(colon + 1));
    std::lock_guard<std::mutex> guard(lock);
    if (EqualNoCase(name, "Content-Disposition")) {
      dispositionName = DispositionName(value);
    } else if (EqualNoCase(name, "Content-Length")) {
      char* end = nullptr;
      const long long n = std::strtoll(value.c_str(), &end, 10);
      // The whole value has to be a number: "12x", an empty value or "-5" all give -1.
      expectedLength = (end && *end == 0 && !value.empty() && n >= 0) ? n : -1;
    }
  }
  // Judges the status and the length gathered so far by OnHeaderLine; false refuses the body. An
  // unknown length passes the size test, so OnData has to apply the cap as well.
  bool OnResponse(uint32_t, int32_t code) override {
    std::lock_guard<std::mutex> guard(lock);
    status = code;
    // An error page is no download: only a 2xx answer is read.
    if (code < 200 || code > 299) {
      badStatus = true;
      return false;
    }
    // A body announced larger than the cap is not read at all.
    if (expectedLength > static_cast<long long>(kMaxBytes)) {
      tooLarge = true;
      return false;
    }
    responded = true;
    return true;
  }
  bool OnData(uint32_t, const uint8_t* bytes, size_t n) override {
    std::lock_guard<std::mutex> guard(lock);
    // Written as a subtraction so that no sum can overflow. data.size() stays within kMaxBytes
    // because each append has passed this test.
    if (n > kMaxBytes - data.size()) {
      tooLarge = true;
      return false;
    }
    data.insert(data.end(), bytes, bytes + n);
    // With an unknown or zero length there is nothing to divide by, and no progress is told. 50 of
    // 200 bytes give 0.25.
    if (expectedLength > 0) {
      fraction = static_cast<double>(data.size()) / static_cast<double>(expectedLength);
      fractionTold = false;
    }
    return true;
  }
  void OnFailure(uint32_t) override {
    std::lock_guard<std::mutex> guard(lock);
    end = End::kFailed;
  }
  void OnFinish(uint32_t) override {
    std::lock_guard<std::mutex> guard(lock);
    end = End::kFinished;
  }
};

DownloadHelper::DownloadHelper() = default;
DownloadHelper::~DownloadHelper() { cleanup(); }

DownloadHelper& DownloadHelper::theInstance() {
  static DownloadHelper helper;
  return helper;
}

// Both values are read when a download starts, so they must be set before it. With an empty host,
// IsAllowedUrl refuses each address.
void DownloadHelper::Configure(const std::string& allowedHost, const std::string& trustedAuthorities) {
  m_AllowedHost = allowedHost;
  m_TrustedAuthorities = trustedAuthorities;
}

bool DownloadHelper::isDownloading() const { return m_IsDownloading; }

bool DownloadHelper::IsAllowedUrl(const std::string& url, const std::string& host) {
  if (host.empty() || !StartsWithNoCase(url, "https://")) return false;
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    // Only printable ASCII other than the space and the backslash passes, so other characters must
    // already be encoded in the address.
    if (u <= 0x20 || u >= 0x7f || c == '\\') return false;
  }
  const size_t start = 8;
  size_t end = url.find_first_of("/?#", start);
  if (end == std::string::npos) end = url.size();
  std::string authority = url.substr(start, end - start);
  if (authority.empty() || authority.find('@') != std::string::npos) return false;
  std::string name = authority;
  const size_t colon = authority.rfind(':');
  // A bracket after the last colon means the colon is part of an IPv6 address: "[::1]" is a name
  // without a port, while "[::1]:8080" is split at the last colon.
  if (colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
    const std::string port = authority.substr(colon + 1);
    // Five digits keep the number at 99999 or below, so strtol cannot overflow before the range
    // test.
    if (port.empty() || port.size() > 5) return false;
    for (char c : port) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    const long value = std::strtol(port.c_str(), nullptr, 10);
    if (value < 1 || value > 65535) return false;
    name = authority.substr(0, colon);
  }
  return EqualNoCase(name, host);
}

// True means only that a connection was started. After false for a bad address or a failed start,
// the helper stays busy until Update has told the delegate.
bool DownloadHelper::download(const std::string& url, DownloadHelperDelegate* delegate) {
  if (m_IsDownloading) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "Error: Cannot start new download until current download finishes\n");
    if (delegate) delegate->dataDownloadFailed("");
    return false;
  }
  m_UrlString = url;
  // The delegate is not owned and must stay valid until its closing callback.
  m_Delegate = delegate;
  // start
  m_IsDownloading = false;
  if (!IsAllowedUrl(url, m_AllowedHost)) {
    // Only HTTPS on the configured host: the address comes from an unauthenticated reply.
    m_IsDownloading = true;
    // The helper counts as busy although nothing runs, since Update returns early when idle and
    // would not deliver this failure.
    m_HasPendingFailure = true;
    m_PendingFailure = "Could not create URL from string " + url;
    return false;
  }
  auto shared = std::make_shared<Shared>();
  shared->url = url;
  PreparedHTTPRequest prepared;
  prepared.url = url;
  prepared.verb = "GET";
  prepared.caFile = m_TrustedAuthorities;
  m_Shared = shared;
  m_IsDownloading = true;
  // The connection gets the record by reference, and m_Shared keeps it alive for as long as the
  // connection may write to it.
  m_Connection = GetHTTPConnector().Start(prepared, *shared, ++m_Attempt);
  if (!m_Connection) {
    m_Shared.reset();
    m_HasPendingFailure = true;
    m_PendingFailure = "URL connection failed for string " + url;
    return false;
  }
  return true;
}

void DownloadHelper::Update() {
  if (!m_IsDownloading) return;
  DownloadHelperDelegate* delegate = m_Delegate;
  if (m_HasPendingFailure) {
    // Copied because cleanup clears the member. With cleanup done first, the delegate can start
    // the next download from inside its callback.
    const std::string reason = m_PendingFailure;
    cleanup();
    if (delegate) delegate->dataDownloadFailed(reason);
    return;
  }
  if (!m_Shared) return;
  std::string name;
  bool tellName = false;
  double fraction = -1;
  bool tellFraction = false;
  Shared::End end;
  std::vector<uint8_t> data;
  int32_t status = 0;
  bool badStatus = false, tooLarge = false;
  {
    std::lock_guard<std::mutex> guard(m_Shared->lock);
    if (m_Shared->responded && !m_Shared->nameTold) {
      m_Shared->nameTold = true;
      tellName = true;
      // The server's own name wins; the address supplies one only when the header gave none.
      name = m_Shared->dispositionName.empty() ? LastPathPart(m_Shared->url) : m_Shared->dispositionName;
    }
    if (!m_Shared->fractionTold) {
      m_Shared->fractionTold = true;
      tellFraction = true;
      fraction = m_Shared->fraction;
    }
    end = m_Shared->end;
    // The body is moved out only once it is complete; before that, OnData is still appending to
    // it.
    if (end == Shared::End::kFinished) data = std::move(m_Shared->data);
    status = m_Shared->status;
    badStatus = m_Shared->badStatus;
    tooLarge = m_Shared->tooLarge;
  }
  // The name comes before the progress and both before the end, even when all of it arrived
  // between two updates.
  if (tellName && delegate) delegate->didReceiveFilename(name);
  if (tellFraction && delegate) delegate->dataDownloadAtPercent(fraction);
  if (end == Shared::End::kNone) return;
  if (end == Shared::End::kFinished) {
    cleanup();
    if (delegate) delegate->didReceiveData(std::move(data));
    return;
  }
  // The delegate gets this same text for each failed connection; the cause goes only to the log.
  std::string reason = "Failed Connection";
  if (badStatus) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Error: Failed connection, the server answered status %d\n",
                static_cast<int>(status));
  } else if (tooLarge) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Error: Failed connection, the download is over %u bytes\n",
                static_cast<unsigned>(kMaxBytes));
  } else {
    ZelLogText(kZelLogUnit, kZelLogWarning, "Error: Failed connection, no whole answer\n");
  }
  cleanup();
  if (delegate) delegate->dataDownloadFailed(reason);
}

void DownloadHelper::cleanup() {
  // Destroying the connection cancels it: no event of it comes after this.
  m_Connection.reset();
  // Released after the connection, whose events write into this record.
  m_Shared.reset();
  m_UrlString.clear();
  m_IsDownloading = false;
  m_HasPendingFailure = false;
  m_PendingFailure.clear();
}
