// The application-version query: asks the web service which version of the program is the
// current one (its desktop version file, "version_osx") and queues one of three callbacks, up
// to date, newer version or failed, when the answer is in. Versions are dot-separated integers
// compared component by component (a missing component counts as 0), so "1.10" is newer than
// "1.9"; a reply holding anything else counts as no answer. Without a game server the query
// fails at once; when the request pool is full no query starts and no callback runs.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Framework/GenericCallback.h"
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

class RequestAppVersionHelper {
 public:
  // The platform number of this program's version file.
  static constexpr int32_t kVersionPlatform = 3;

  RequestAppVersionHelper() = default;
  // The reply of a query still running is dropped with it: nothing is posted.
  ~RequestAppVersionHelper() {
    if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
    m_Slot = -1;
    Release();
  }
  RequestAppVersionHelper(const RequestAppVersionHelper&) = delete;
  RequestAppVersionHelper& operator=(const RequestAppVersionHelper&) = delete;

  // While a query of this object runs nothing changes (the callbacks given are not kept).
  // Otherwise the three callbacks (each may be null) are kept and the server asked.
  void Request(const ZelPtr<FrontEndCallback>& upToDate, const ZelPtr<FrontEndCallback>& newer,
               const ZelPtr<FrontEndCallback>& failed) {
    if (m_Slot != -1) return;
    m_UpToDate = upToDate;
    m_Newer = newer;
    m_Failed = failed;
    ServerMan* server = ServerMan::GetInstance();
    if (!server) {
      const ZelPtr<FrontEndCallback> failed = m_Failed;
      Release();
      Post(failed);
      return;
    }
    ZelPtr<FrontEndCallback> reply =
        GenericCallback::ZeroParam<RequestAppVersionHelper>::Make(&RequestAppVersionHelper::OnReply, this);
    m_Slot = reply ? server->RequestLatestVersion(kVersionPlatform, reply) : -1;
    // The pool is full: no query, and no callback will come.
    if (m_Slot < 0) {
      m_Slot = -1;
      Release();
    }
  }
  bool IsPending() const { return m_Slot != -1; }

  // The query's completion, run while its pool slot still holds the reply: the server's
  // version kept in the game data, the matching callback posted, then all three released.
  void OnReply() {
    if (m_Slot == -1) {
      Release();
      return;
    }
    ServerMan* server = ServerMan::GetInstance();
    const char* version =
        server && server->GetRequestResult(m_Slot) == 1 ? server->GetRequestReplyText(m_Slot) : nullptr;
    const AppVersionAnswer answer = CompareAppVersions(version, GetBundleVersion());
    if (answer != AppVersionAnswer::kFailed)
      if (CommonGameData* data = CommonGameData::GetInstance()) data->SetLatestAppVersion(std::strtof(version, nullptr));
    const ZelPtr<FrontEndCallback> chosen = answer == AppVersionAnswer::kNewer      ? m_Newer
                                            : answer == AppVersionAnswer::kUpToDate ? m_UpToDate
                                                                                    : m_Failed;
    m_Slot = -1;
    Release();
    Post(chosen);
  }

 private:
  static void Post(const ZelPtr<FrontEndCallback>& chosen) {
    if (chosen) chosen->Queue("RequestAppVersion", -1);
  }
  void Release() {
    m_UpToDate.Reset();
    m_Newer.Reset();
    m_Failed.Reset();
  }

  int32_t m_Slot = -1;
  ZelPtr<FrontEndCallback> m_UpToDate, m_Newer, m_Failed;
};
