// What the game sees of the social network: the login state, the signed-in account's details,
// the friend list and the chosen friend. Game code calls it on the logic thread; every request
// is the platform shell's work, queued on the main thread through the calls the shell
// installs at start-up (without them a request only changes the state). The main thread's
// writes (the login's results) hold logicLock.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "XBase/XString.h"

namespace VunksiPhoneFacebookMan {
struct FBUserDetails_st {
  XString email;
  XString name;
  XString id;
};
}  // namespace VunksiPhoneFacebookMan

struct FacebookFriendInfo {
  XString name;
  XString id;
  uint16_t firstCharacter = 0;  // the name's first UTF-16 code unit, 0 for an empty name
};

class VunksOSXFacebookWrapper {
 public:
  enum LoginState : uint32_t { kLoggedOut = 0, kConnecting = 1, kLoggedIn = 2, kLoggingOut = 3, kLoginFailed = 4 };
  // No more friends are kept than the friend-list request asks for.
  static constexpr size_t kMaxFriends = 100000;

  // The shell's side of each request; each queues its work on the main thread.
  struct PlatformCalls {
    void (*connect)() = nullptr;             // the delegate's connectFacebook
    void (*disconnect)() = nullptr;          // disconnectFacebook
    void (*selectFriends)() = nullptr;       // the window controller's SelectFBFriends
    void (*sendInvite)() = nullptr;          // SendFriendInvite
    void (*postToWall)(const std::string& text) = nullptr;  // toWall:
    void (*didLogin)() = nullptr;            // fbDidLogin
    void (*didNotLogin)() = nullptr;         // fbDidNotLogin:
    void (*didLogout)() = nullptr;           // fbDidLogout
    void (*returnToGameView)() = nullptr;    // the return to the game view, with the response released
    // The last operation's response ("ResponseJSON" and the others), null when none.
    const nlohmann::json* (*lastResponse)() = nullptr;
  };
  static void SetPlatformCalls(const PlatformCalls& calls);
  // Opens the friend-selection panel on the current screen (the front end installs it).
  using FriendPanelOpener = void (*)();
  static void SetFriendPanelOpener(FriendPanelOpener opener);

  static VunksOSXFacebookWrapper* GetInstance();
  // The receiver of the completion callbacks.
  static VunksOSXFacebookWrapper* GetCallbackReceiver() { return GetInstance(); }

  uint32_t GetState() const { return m_State; }
  bool IsLoggedIn() const { return m_State == kLoggedIn; }
  bool IsIdle() const { return m_State == kLoggedOut || m_State == kLoginFailed; }

  void Connect();
  void Disconnect();
  void SelectFriends();
  void SetInvitee(const XString& name, const XString& id);
  void ClearInvitee();
  void SendInvite();
  void PostToWall(const XString& text);
  // Story posts: none on this platform.
  void PostMissionStory(const XString&) {}
  void PostScoreStory(const XString&) {}
  void PostFriendlyGameStory(const XString&) {}
  void PostAchievementStory(const XString&, const XString&) {}

  void SetUserDetails(uint32_t n, const XString& email, const XString& name, const XString& id);
  XString GetUserEmail(uint32_t n) const { return Details(n).email; }
  XString GetUserName(uint32_t n) const { return Details(n).name; }
  XString GetUserID(uint32_t n) const { return Details(n).id; }

  // The login's results ("bFacebook" stored and the settings saved).
  void OnLoggedIn();
  void OnLoginFailed();
  void OnLoggedOut();

  // The completion callbacks (logic thread, in the front end's update).
  void OnLoginSucceeded();
  void OnLoginRefused();
  void OnLogoutDone();
  void OnInviteDone();
  void OnPostDone();
  void OnFriendsLoaded();
  void OnFriendsFailed();

  // The "data" records of a friend list: each with a text "name" and "id" (others skipped),
  // at most kMaxFriends, ordered by CompareFriends.
  void ParseFriendList(const nlohmann::json& data);
  // By first character, then by the name's bytes.
  static bool CompareFriends(const FacebookFriendInfo& a, const FacebookFriendInfo& b);
  const std::vector<FacebookFriendInfo>& GetFriends() const { return m_Friends; }
  bool IsSelecting() const { return m_Selecting; }
  bool AreFriendsLoaded() const { return m_FriendsLoaded; }

  // Logged out, no details, no friends (for tests).
  void ResetForTests();

 private:
  VunksOSXFacebookWrapper() = default;
  const VunksiPhoneFacebookMan::FBUserDetails_st& Details(uint32_t n) const { return m_Details[n < 2 ? n : 0]; }
  void StoreSignedIn(bool signedIn, uint32_t state);

  uint32_t m_State = kLoggedOut;
  VunksiPhoneFacebookMan::FBUserDetails_st m_Details[2];
  std::vector<FacebookFriendInfo> m_Friends;
  bool m_Selecting = false;
  bool m_FriendsLoaded = false;
};
