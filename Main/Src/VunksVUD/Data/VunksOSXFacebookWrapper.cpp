/*
 * Keeps the game's side of a Facebook session: the login state, two sets of person details and the
 * sorted friend list. Requests go out through the installed platform calls, and the On... methods
 * take the replies. Login and logout replies that change the state also store the signed-in flag,
 * while a friend reply is parsed, sorted and shown in the friend panel. The platform calls and the
 * panel opener are shared by the whole file and may be unset, so each is tested before use.
 */
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>

#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "XBase/XLog.h"

namespace {

VunksOSXFacebookWrapper::PlatformCalls g_Calls;
VunksOSXFacebookWrapper::FriendPanelOpener g_FriendPanel = nullptr;

// The first UTF-16 code unit of a UTF-8 text: its first character, or that character's high
// surrogate beyond the basic plane; 0 for an empty text, the byte itself for a broken one.
uint16_t FirstCodeUnit(const std::string& text) {
  if (text.empty()) return 0;
  // Bytes are read as unsigned because a signed char would make those from 0x80 up negative and
  // the range tests below would fail.
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  uint32_t cp = s[0];
  if (s[0] >= 0xC0 && s[0] < 0xE0 && n >= 2) {
    cp = ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
  } else if (s[0] >= 0xE0 && s[0] < 0xF0 && n >= 3) {
    // Three bytes give 4, 6 and 6 bits: E2 82 AC becomes 0x2000 + 0x80 + 0x2C, which is 0x20AC.
    cp = ((s[0] & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
  } else if (s[0] >= 0xF0 && n >= 4) {
    cp = ((s[0] & 0x07u) << 18) | ((s[1] & 0x3Fu) << 12) | ((s[2] & 0x3Fu) << 6) | (s[3] & 0x3Fu);
  }
  // For U+1F600 the rest after subtracting 0x10000 is 0xF600; shifted right by 10 it is 0x3D, so
  // the result is 0xD83D.
  if (cp > 0xFFFF) return static_cast<uint16_t>(0xD800 + ((cp - 0x10000) >> 10));
  return static_cast<uint16_t>(cp);
}

}  // namespace

void VunksOSXFacebookWrapper::SetPlatformCalls(const PlatformCalls& calls) { g_Calls = calls; }
void VunksOSXFacebookWrapper::SetFriendPanelOpener(FriendPanelOpener opener) { g_FriendPanel = opener; }

VunksOSXFacebookWrapper* VunksOSXFacebookWrapper::GetInstance() {
  static VunksOSXFacebookWrapper instance;
  return &instance;
}

void VunksOSXFacebookWrapper::Connect() {
  if (g_Calls.connect) g_Calls.connect();
  m_State = kConnecting;
}

void VunksOSXFacebookWrapper::Disconnect() {
  // A logout starts only from a finished login, so a second call while logging out does nothing.
  if (m_State != kLoggedIn) return;
  if (g_Calls.disconnect) g_Calls.disconnect();
  m_State = kLoggingOut;
}

void VunksOSXFacebookWrapper::SelectFriends() {
  // The selection stays open until SetInvitee or ClearInvitee ends it; a loaded list alone does
  // not.
  m_Selecting = true;
  m_FriendsLoaded = false;
  if (g_Calls.selectFriends) g_Calls.selectFriends();
}

void VunksOSXFacebookWrapper::SetInvitee(const XString& name, const XString& id) {
  m_Selecting = false;
  // Slot 1 is the invitee, whose email stays empty. SendInvite tests the id of this slot.
  m_Details[1] = {XString(), name, id};
}

void VunksOSXFacebookWrapper::ClearInvitee() {
  m_Selecting = false;
  m_Details[1] = {};
}

void VunksOSXFacebookWrapper::SendInvite() {
  if (m_Details[1].id.IsEmpty()) return;
  if (g_Calls.sendInvite) g_Calls.sendInvite();
}

void VunksOSXFacebookWrapper::PostToWall(const XString& text) {
  if (g_Calls.postToWall) g_Calls.postToWall(text.c_str());
}

void VunksOSXFacebookWrapper::SetUserDetails(uint32_t n, const XString& email, const XString& name, const XString& id) {
  if (n < 2) m_Details[n] = {email, name, id};
}

void VunksOSXFacebookWrapper::StoreSignedIn(bool signedIn, uint32_t state) {
  if (SaveDictionaryStore* settings = SaveDictionaryStore::GetInstance()) {
    settings->SetBool("bFacebook", signedIn, false);
    // A failed save is only logged. The state below changes regardless, also when there is no
    // settings store.
    if (ZelFailed(settings->Save())) ZelLogText(kZelLogUnit, kZelLogError, "The settings could not be saved\n");
  }
  m_State = state;
}

void VunksOSXFacebookWrapper::OnLoggedIn() { StoreSignedIn(true, kLoggedIn); }
void VunksOSXFacebookWrapper::OnLoginFailed() { StoreSignedIn(false, kLoginFailed); }
void VunksOSXFacebookWrapper::OnLoggedOut() { StoreSignedIn(false, kLoggedOut); }

void VunksOSXFacebookWrapper::OnLoginSucceeded() {
  ZelLogText(kZelLogUnit, kZelLogInfo, "Facebook Login successful\n");
  // This passes the news on and leaves m_State alone; OnLoggedIn sets the state and the stored
  // flag.
  if (g_Calls.didLogin) g_Calls.didLogin();
}

void VunksOSXFacebookWrapper::OnLoginRefused() {
  ZelLogText(kZelLogUnit, kZelLogInfo, "Facebook Login FAILED\n");
  if (g_Calls.didNotLogin) g_Calls.didNotLogin();
}

void VunksOSXFacebookWrapper::OnLogoutDone() {
  ZelLogText(kZelLogUnit, kZelLogInfo, "Facebook Logout successful\n");
  if (g_Calls.didLogout) g_Calls.didLogout();
}

void VunksOSXFacebookWrapper::OnInviteDone() {
  if (g_Calls.returnToGameView) g_Calls.returnToGameView();
}

void VunksOSXFacebookWrapper::OnPostDone() {
  if (g_Calls.returnToGameView) g_Calls.returnToGameView();
}

void VunksOSXFacebookWrapper::OnFriendsLoaded() {
  const nlohmann::json* response = g_Calls.lastResponse ? g_Calls.lastResponse() : nullptr;
  const nlohmann::json* data = nullptr;
  if (response && response->is_object()) {
    const auto reply = response->find("ResponseJSON");
    if (reply != response->end() && reply->is_object()) {
      const auto found = reply->find("data");
      // The pointer leads into the platform's response, which has to stay alive until
      // ParseFriendList returns.
      if (found != reply->end()) data = &*found;
    }
  }
  // Data that is present but not an array still counts as loaded, with an empty list. Without data
  // the invitee is cleared and m_FriendsLoaded keeps its value.
  if (data)
    ParseFriendList(*data);
  else
    ClearInvitee();
  if (g_FriendPanel) g_FriendPanel();
  if (g_Calls.returnToGameView) g_Calls.returnToGameView();
}

void VunksOSXFacebookWrapper::OnFriendsFailed() {
  if (g_Calls.returnToGameView) g_Calls.returnToGameView();
  ClearInvitee();
}

void VunksOSXFacebookWrapper::ParseFriendList(const nlohmann::json& data) {
  m_Friends.clear();
  if (data.is_array()) {
    for (const nlohmann::json& record : data) {
      // The limit applies before sorting, so the first usable records of the reply are kept, not
      // the first by name. Skipped records do not count.
      if (m_Friends.size() >= kMaxFriends) break;
      if (!record.is_object()) continue;
      const auto name = record.find("name");
      const auto id = record.find("id");
      if (name == record.end() || id == record.end() || !name->is_string() || !id->is_string()) continue;
      FacebookFriendInfo info;
      const std::string text = name->get<std::string>();
      info.name = XString(text.c_str());
      info.id = XString(id->get<std::string>().c_str());
      info.firstCharacter = FirstCodeUnit(text);
      m_Friends.push_back(std::move(info));
    }
  }
  m_FriendsLoaded = true;
  std::stable_sort(m_Friends.begin(), m_Friends.end(), &CompareFriends);
}

bool VunksOSXFacebookWrapper::CompareFriends(const FacebookFriendInfo& a, const FacebookFriendInfo& b) {
  // Order goes by code value, so "Zoe" (0x5A) comes before "adam" (0x61). Names that share the
  // first unit are compared byte by byte.
  if (a.firstCharacter != b.firstCharacter) return a.firstCharacter < b.firstCharacter;
  return std::strcmp(a.name.c_str(), b.name.c_str()) < 0;
}

void VunksOSXFacebookWrapper::ResetForTests() {
  // The installed calls, the panel opener and the stored flag are not reset here.
  m_State = kLoggedOut;
  m_Details[0] = {};
  m_Details[1] = {};
  m_Friends.clear();
  m_Selecting = false;
  m_FriendsLoaded = false;
}
