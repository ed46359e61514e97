// The application-version query: asks the game server which version of the program is the
// current one and queues one of three callbacks, up to date, newer version or failed, when
// the answer is in. Versions are dot-separated integers compared component by component (a
// missing component counts as 0), so "1.10" is newer than "1.9"; a reply holding anything
// else counts as no answer. Without a game server the query fails at once.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"
#include "XBase/ZelPtr.h"

enum class AppVersionAnswer : uint8_t { kUpToDate, kNewer, kFailed };

// The components of a version text; false for an empty text, an empty component, a component
// of more than nine digits or any byte that is neither a digit nor a dot.
inline bool ParseAppVersion(const char* text, std::vector<uint32_t>& parts) {
  parts.clear();
  if (!text || !*text) return false;
  uint32_t value = 0, digits = 0;
  for (const char* p = text;; ++p) {
    if (*p >= '0' && *p <= '9') {
      if (++digits > 9) return false;
      value = value * 10 + static_cast<uint32_t>(*p - '0');
    } else if (*p == '.' || *p == '\0') {
      if (digits == 0) return false;
      parts.push_back(value);
      value = digits = 0;
      if (*p == '\0') return true;
    } else {
      return false;
    }
  }
}

// The server's version against the program's: newer only when some component is greater and
// every one before it equal.
inline AppVersionAnswer CompareAppVersions(const char* server, const char* bundle) {
  std::vector<uint32_t> theirs, ours;
  if (!ParseAppVersion(server, theirs)) return AppVersionAnswer::kFailed;
  if (!ParseAppVersion(bundle, ours)) ours.clear();  // a program without a version: any counts
  const size_t n = theirs.size() > ours.size() ? theirs.size() : ours.size();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t a = i < theirs.size() ? theirs[i] : 0, b = i < ours.size() ? ours[i] : 0;
    if (a != b) return a > b ? AppVersionAnswer::kNewer : AppVersionAnswer::kUpToDate;
  }
  return AppVersionAnswer::kUpToDate;
}

class RequestAppVersion {
 public:
  RequestAppVersion() = default;
  // The callbacks of a query still waiting are dropped with it.
  ~RequestAppVersion() {
    if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  }
  RequestAppVersion(const RequestAppVersion&) = delete;
  RequestAppVersion& operator=(const RequestAppVersion&) = delete;

  // While a query of this object waits nothing changes. Otherwise the three callbacks (each
  // may be null) are kept and the server asked; without a server the query fails at once.
  void Request(const ZelPtr<FrontEndCallback>& upToDate, const ZelPtr<FrontEndCallback>& newer,
               const ZelPtr<FrontEndCallback>& failed) {
    if (m_Pending) return;
    m_UpToDate = upToDate;
    m_Newer = newer;
    m_Failed = failed;
    m_Pending = true;
    ServerMan* server = ServerMan::GetInstance();
    if (!server) {
      Answer(nullptr);
      return;
    }
    server->AskAppVersion(this, [this](const char* version) { Answer(version); });
  }
  bool IsPending() const { return m_Pending; }

  // The server's reply (null: the request failed): the latest version kept in the game data,
  // the matching callback queued, then all three dropped.
  void Answer(const char* version) {
    AppVersionAnswer answer = CompareAppVersions(version, GetBundleVersion());
    if (answer != AppVersionAnswer::kFailed)
      if (CommonGameData* data = CommonGameData::GetInstance()) data->SetLatestAppVersion(std::strtof(version, nullptr));
    ZelPtr<FrontEndCallback> chosen = answer == AppVersionAnswer::kNewer      ? m_Newer
                                      : answer == AppVersionAnswer::kUpToDate ? m_UpToDate
                                                                              : m_Failed;
    m_UpToDate.Reset();
    m_Newer.Reset();
    m_Failed.Reset();
    m_Pending = false;
    if (chosen) chosen->Queue("RequestAppVersion", -1);
  }

 private:
  ZelPtr<FrontEndCallback> m_UpToDate, m_Newer, m_Failed;
  bool m_Pending = false;
};
