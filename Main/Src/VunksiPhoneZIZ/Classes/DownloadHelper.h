// The single-file download: one URL at a time over the platform services' HTTPS connection
// (libcurl with verification on and the configured authorities), whose outcome goes to a
// delegate. Only an "https://" URL on the allowed host is fetched; an answer whose status is not
// 2xx, or a body over kMaxBytes, is a failed download. The connection's events arrive on the
// network thread and are kept; Update, called from the logic update of the owner, hands them to
// the delegate, so the delegate only ever runs on that thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class HTTPConnection;

// The receiver of a download's events.
class DownloadHelperDelegate {
 public:
  virtual ~DownloadHelperDelegate() = default;
  // The file name the response suggests (its Content-Disposition name, else the last part of
  // the URL's path; empty when neither gives one).
  virtual void didReceiveFilename(const std::string& name) { (void)name; }
  // The complete download; the delegate owns the bytes.
  virtual void didReceiveData(std::vector<uint8_t> data) { (void)data; }
  // The download did not start or failed; the text says why (empty for a refused second one).
  virtual void dataDownloadFailed(const std::string& reason) { (void)reason; }
  // Progress: received bytes divided by the expected length (only when the length is known).
  virtual void dataDownloadAtPercent(double fraction) { (void)fraction; }
};

class DownloadHelper {
 public:
  static constexpr size_t kMaxBytes = 4u * 1024u * 1024u;

  // The shared downloader.
  static DownloadHelper& theInstance();

  // The host image URLs must name (compared without case; any port) and the PEM file of the
  // authorities to trust (empty: the system's store). Until a host is set nothing is fetched.
  void Configure(const std::string& allowedHost, const std::string& trustedAuthorities);

  // Starts downloading url for delegate. While a download runs the delegate hears
  // dataDownloadFailed with the empty text at once (the running one goes on). A URL that is not
  // HTTPS on the allowed host, or a connection that cannot be made, reaches the delegate as
  // dataDownloadFailed on the next Update (the downloader counts as busy until then). Returns
  // true when a connection was started.
  bool download(const std::string& url, DownloadHelperDelegate* delegate);
  // The same, the name the advert client calls.
  bool StartImageDownload(const char* url, DownloadHelperDelegate* delegate) {
    return download(url ? std::string(url) : std::string(), delegate);
  }

  // Hands the events that arrived since the last call to the delegate, in order. Call once per
  // logic update of the owner.
  void Update();

  // Stops a running download without telling the delegate, and forgets everything (tests, and
  // an owner that goes away).
  void cleanup();

  bool isDownloading() const;
  const std::string& urlString() const { return m_UrlString; }
  DownloadHelperDelegate* delegate() const { return m_Delegate; }
  void setDelegate(DownloadHelperDelegate* delegate) { m_Delegate = delegate; }

  // True when url is "https://" on host (no user part, an optional numeric port).
  static bool IsAllowedUrl(const std::string& url, const std::string& host);

  DownloadHelper();
  ~DownloadHelper();
  DownloadHelper(const DownloadHelper&) = delete;
  DownloadHelper& operator=(const DownloadHelper&) = delete;

  struct Shared;  // what the connection's events share with the owner

 private:
  std::string m_AllowedHost;
  std::string m_TrustedAuthorities;
  std::string m_UrlString;
  DownloadHelperDelegate* m_Delegate = nullptr;
  bool m_IsDownloading = false;
  std::shared_ptr<Shared> m_Shared;
  std::unique_ptr<HTTPConnection> m_Connection;
  uint32_t m_Attempt = 0;
  std::string m_PendingFailure;  // a failed start, told on the next Update
  bool m_HasPendingFailure = false;
};
