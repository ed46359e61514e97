/*
 * Keeps one map from a player's GUID to true (friend) or false (blocked), rebuilt from the server
 * by two chained requests: the friends list, then the blocked list, asked for once the first has
 * arrived. Adding, removing, blocking and unblocking send one request each and then run that same
 * refresh, so the caller's callback is queued only when both lists are in. These steps share
 * m_RequestSlot, which suits one operation at a time. A failed request sets m_ErrorState and
 * m_Cancelled, and no refresh starts again until ResetCallbacks clears the flag.
 */
#include "VunksVUD/Online/Q7_FriendsMan.h"

#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/FriendsRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerMan.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(Q7_FriendsMan, "Q7_FriendsMan", CLSID_Q7_FriendsMan, &g_VunksVUDUnit, 0);
XServiceClass Q7_FriendsMan::s_Class(&s_Q7_FriendsMan_Record, Service::StaticClass(), &ZelFactory<Q7_FriendsMan>);

namespace {

constexpr uint32_t kUpdateMs = 20;
// A pooled request's result when it succeeded.
constexpr int32_t kResultSucceeded = 1;
// The bit of an add's reply code that marks a refusal.
constexpr uint32_t kRefusedBit = 0x80;

// Lets go of a callback; with the callback pool gone, its block went with it.
void ReleaseCallback(ZelPtr<FrontEndCallback>& callback) {
  if (!CallbackPool::GetInstance())
    (void)callback.Detach();
  else
    callback.Reset();
}

}  // namespace

Q7_FriendsMan::Q7_FriendsMan() { s_Instance = this; }

Q7_FriendsMan::~Q7_FriendsMan() {
  for (ZelPtr<FrontEndCallback>& callback : m_Callbacks) ReleaseCallback(callback);
  m_Relations.clear();
  // A later instance may have put itself here in its constructor; only this object's own entry is
  // cleared.
  if (s_Instance == this) s_Instance = nullptr;
}

uint32_t Q7_FriendsMan::LogicUpdate(uint32_t timeMs) {
  Service::LogicUpdate(timeMs);
  return kUpdateMs;
}

int32_t Q7_FriendsMan::HandleMessage(const Message* msg) {
  if (msg && msg->type == kMsgTaskBirth) {
    // The base class handles the birth first; when it fails, Initialize does not run.
    if (Service::HandleMessage(msg) < 0) return ZEL_E_FAIL;
    Initialize();
    return 0;
  }
  if (msg && msg->type == kMsgTaskDeath) CleanUp();
  return Service::HandleMessage(msg);
}

void Q7_FriendsMan::CleanUp() {
  m_Cancelled = true;
  // Requests under way hold callbacks bound to this object, so they must be dropped before it
  // goes; without a ServerMan the pool is asked directly.
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  else if (g_pOnlineRequestHandler) g_pOnlineRequestHandler->RemoveCallbacksFor(this);
  m_Relations.clear();
}

// ---- Operations ------------------------------------------------------------------------------------

void Q7_FriendsMan::ResetCallbacks() {
  m_Cancelled = false;
  for (ZelPtr<FrontEndCallback>& callback : m_Callbacks) ReleaseCallback(callback);
}

void Q7_FriendsMan::RemoveCallbacksFor(const void* receiver) {
  if (!receiver) return;
  for (ZelPtr<FrontEndCallback>& callback : m_Callbacks)
    if (callback && callback->IsReceiver(receiver)) ReleaseCallback(callback);
}

void Q7_FriendsMan::Refresh(const ZelPtr<FrontEndCallback>& done) {
  if (m_Cancelled) return;
  m_Callbacks[kSlotRefresh] = done;
  StartRefresh();
}

void Q7_FriendsMan::StartRefresh() {
  m_ErrorState = kErrorNone;
  // The leading :: matters in these calls: the free request functions share names with members
  // such as AddFriend, and an unqualified call there would find the member instead.
  m_RequestSlot =
      ::RequestFriendList(GenericCallback::ZeroParam<Q7_FriendsMan>::Make(&Q7_FriendsMan::OnFriendsReceived, this));
  if (m_RequestSlot < 0) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "Q7_FriendsMan: the friends list could not be requested\n");
    m_ErrorState = kErrorRefresh;
    m_Cancelled = true;
  }
}

bool Q7_FriendsMan::Succeeded() const {
  // A slot of -1 lies outside the pool and reads as result 0, so it does not count as success.
  return g_pOnlineRequestHandler && g_pOnlineRequestHandler->GetResult(m_RequestSlot) == kResultSucceeded;
}

// Friends and blocked players go into the same map, so a GUID found in both lists is refused just
// like one repeated within a list. Both counts then drop to 0, while the entries inserted before
// the duplicate stay in the map until the next friends reply or CleanUp.
bool Q7_FriendsMan::Insert(const UserList& list, bool value, int32_t& count) {
  for (uint32_t i = 0; i < list.GetCount(); ++i) {
    const UserListEntry* entry = list.GetAt(i);
    if (!entry) continue;
    if (!m_Relations.emplace(entry->guid, value).second) {
      ZelLogText(kZelLogUnit, kZelLogWarning, "Q7_FriendsMan: a player is listed twice\n");
      m_Cancelled = true;
      m_ErrorState = kErrorRefresh;
      m_FriendCount = m_BlockedCount = 0;
      return false;
    }
    ++count;
  }
  return true;
}

void Q7_FriendsMan::OnFriendsReceived() {
  if (!Succeeded() || m_Cancelled) {
    m_ErrorState = kErrorRefresh;
    m_Cancelled = true;
    return;
  }
  // The old relations go only now that a good reply is here. Until the blocked list follows,
  // IsBlocked answers false for everyone.
  m_Relations.clear();
  m_FriendCount = 0;
  if (!Insert(GetFriendsList(), true, m_FriendCount)) return;
  m_RequestSlot =
      ::RequestBlockedList(GenericCallback::ZeroParam<Q7_FriendsMan>::Make(&Q7_FriendsMan::OnBlockedReceived, this));
  if (m_RequestSlot < 0) {
    m_ErrorState = kErrorRefresh;
    m_Cancelled = true;
  }
}

void Q7_FriendsMan::OnBlockedReceived() {
  if (!Succeeded() || m_Cancelled) {
    m_ErrorState = kErrorRefresh;
    m_Cancelled = true;
    return;
  }
  m_BlockedCount = 0;
  if (!Insert(GetBlockedList(), false, m_BlockedCount)) return;
  // The callback stays in its slot after being queued, until it is replaced, released by receiver
  // or reset.
  if (m_Callbacks[kSlotRefresh] && !m_Cancelled) m_Callbacks[kSlotRefresh]->Queue(kUpdateCompleteSender, -1);
}

void Q7_FriendsMan::AddFriend(const char* guid, const ZelPtr<FrontEndCallback>& done) {
  m_Callbacks[kSlotAdd] = done;
  m_RequestSlot = ::AddFriend(guid, GenericCallback::ZeroParam<Q7_FriendsMan>::Make(&Q7_FriendsMan::OnAddDone, this));
  if (m_RequestSlot < 0) ChangeDone(kSlotAdd, false, kErrorAdd);
}

void Q7_FriendsMan::RemoveFriend(const char* guid, const ZelPtr<FrontEndCallback>& done) {
  m_Callbacks[kSlotRemove] = done;
  m_RequestSlot =
      ::RemoveFriend(guid, GenericCallback::ZeroParam<Q7_FriendsMan>::Make(&Q7_FriendsMan::OnRemoveDone, this));
  if (m_RequestSlot < 0) ChangeDone(kSlotRemove, false, kErrorRemove);
}

void Q7_FriendsMan::BlockPlayer(const char* guid, const ZelPtr<FrontEndCallback>& done) {
  m_Callbacks[kSlotBlock] = done;
  m_RequestSlot = ::BlockUser(guid, GenericCallback::ZeroParam<Q7_FriendsMan>::Make(&Q7_FriendsMan::OnBlockDone, this));
  if (m_RequestSlot < 0) ChangeDone(kSlotBlock, false, kErrorBlock);
}

void Q7_FriendsMan::UnblockPlayer(const char* guid, const ZelPtr<FrontEndCallback>& done) {
  m_Callbacks[kSlotUnblock] = done;
  m_RequestSlot =
      ::UnblockUser(guid, GenericCallback::ZeroParam<Q7_FriendsMan>::Make(&Q7_FriendsMan::OnUnblockDone, this));
  if (m_RequestSlot < 0) ChangeDone(kSlotUnblock, false, kErrorUnblock);
}

// The reply code is a signed byte, so the bit test refuses every negative value. A slot whose
// parser stored none holds -127, which widens to 0xFFFFFF81 and has the bit set; codes 0 to 127
// pass.
void Q7_FriendsMan::OnAddDone() {
  const int32_t code = g_pOnlineRequestHandler ? g_pOnlineRequestHandler->GetReplyCode(m_RequestSlot) : -1;
  ChangeDone(kSlotAdd, Succeeded() && (static_cast<uint32_t>(code) & kRefusedBit) == 0, kErrorAdd);
}
void Q7_FriendsMan::OnRemoveDone() { ChangeDone(kSlotRemove, Succeeded(), kErrorRemove); }
void Q7_FriendsMan::OnBlockDone() { ChangeDone(kSlotBlock, Succeeded(), kErrorBlock); }
void Q7_FriendsMan::OnUnblockDone() { ChangeDone(kSlotUnblock, Succeeded(), kErrorUnblock); }

// On success the operation's callback moves into the refresh slot, replacing whatever waited
// there: after AddFriend, m_Callbacks[kSlotAdd] is copied to kSlotRefresh and OnBlockedReceived
// queues it. A failure queues nothing and is seen through m_ErrorState.
void Q7_FriendsMan::ChangeDone(int32_t slot, bool succeeded, int32_t error) {
  if (!succeeded) {
    m_ErrorState = error;
    m_Cancelled = true;
    return;
  }
  if (m_Cancelled) return;
  m_Callbacks[kSlotRefresh] = m_Callbacks[slot];
  StartRefresh();
}

// ---- What the lists hold -----------------------------------------------------------------------------

bool Q7_FriendsMan::IsFriend(const char* guid) const {
  if (!guid) return false;
  const auto found = m_Relations.find(guid);
  // A GUID in neither list makes both this and IsBlocked false, so "not a friend" does not mean
  // "blocked".
  return found != m_Relations.end() && found->second;
}

bool Q7_FriendsMan::IsBlocked(const char* guid) const {
  if (!guid) return false;
  const auto found = m_Relations.find(guid);
  return found != m_Relations.end() && !found->second;
}

const UserListEntry* Q7_FriendsMan::GetFriend(uint32_t index) {
  const UserListEntry* entry = ::GetFriend(index);
  // A missing entry is recorded as an error but leaves m_Cancelled alone, so refreshes still work.
  if (!entry) m_ErrorState = kErrorFriendIndex;
  return entry;
}

const UserListEntry* Q7_FriendsMan::GetBlocked(uint32_t index) {
  const UserListEntry* entry = ::GetBlockedUser(index);
  if (!entry) m_ErrorState = kErrorBlockedIndex;
  return entry;
}
