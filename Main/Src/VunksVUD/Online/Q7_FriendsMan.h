// The friends service: the signed-in player's friends and blocked players, fetched from the
// web service on request.
// Stand-in until the online services exist: the lists are scripted, and a refresh waits until
// the script completes it. Behind the global pointer, null while none exists.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "XBase/ZelPtr.h"

class Q7_FriendsMan {
 public:
  enum ErrorState : uint32_t { kErrorNone = 0, kErrorRefresh = 1, kErrorChange = 2, kErrorIndex = 6 };

  Q7_FriendsMan() { s_Instance = this; }
  ~Q7_FriendsMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  Q7_FriendsMan(const Q7_FriendsMan&) = delete;
  Q7_FriendsMan& operator=(const Q7_FriendsMan&) = delete;

  static Q7_FriendsMan* GetInstance() { return s_Instance; }

  // Clears the cancel flag and lets go of the stored callbacks: nothing asked before runs.
  void ResetCallbacks() {
    m_Cancelled = false;
    m_Waiting.clear();
  }
  // Pending replies are ignored from now on (until ResetCallbacks).
  void Cancel() { m_Cancelled = true; }
  // Fetches the friends and then the blocked list; done is queued once both are in. Nothing
  // while cancelled.
  void Refresh(const ZelPtr<FrontEndCallback>& done) {
    if (m_Cancelled) return;
    ++m_Refreshes;
    if (done) m_Waiting.push_back(done);
  }
  bool IsFriend(const char* guid) const {
    return guid && std::find(m_Friends.begin(), m_Friends.end(), guid) != m_Friends.end();
  }
  uint32_t GetErrorState() const { return m_Error; }
  // Blocked players found by the last completed refresh.
  uint32_t GetBlockedCount() const { return m_Completed ? static_cast<uint32_t>(m_Blocked.size()) : 0; }

  // ---- The script ---------------------------------------------------------------------------
  void SetFriends(std::vector<std::string> friends) { m_Friends = std::move(friends); }
  void SetBlocked(std::vector<std::string> blocked) { m_Blocked = std::move(blocked); }
  void SetErrorState(uint32_t error) { m_Error = error; }
  // The server's reply to the waiting refreshes: their callbacks queued, unless cancelled.
  void CompleteRefresh() {
    m_Completed = true;
    std::vector<ZelPtr<FrontEndCallback>> waiting;
    waiting.swap(m_Waiting);
    if (m_Cancelled) return;
    for (const ZelPtr<FrontEndCallback>& c : waiting) c->Queue("Q7_FriendsMan", -1);
  }
  uint32_t GetRefreshCount() const { return m_Refreshes; }
  size_t GetWaitingCount() const { return m_Waiting.size(); }
  bool IsCancelled() const { return m_Cancelled; }

 private:
  static inline Q7_FriendsMan* s_Instance = nullptr;
  std::vector<std::string> m_Friends, m_Blocked;
  std::vector<ZelPtr<FrontEndCallback>> m_Waiting;
  bool m_Cancelled = false;
  bool m_Completed = false;
  uint32_t m_Error = kErrorNone;
  uint32_t m_Refreshes = 0;
};
