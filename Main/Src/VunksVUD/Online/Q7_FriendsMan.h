// The friends service: which other players the signed-in player has as friends and which they
// have blocked, kept as one map from a player's GUID text to friend (true) or blocked (false),
// and the five changes of the web service's friends lists. Each operation is a chain of pooled
// requests; a change that succeeds fetches both lists again, and the caller's callback is then
// queued with the sender "FriendsManUpdateComplete". On a failure no callback runs: callers
// read the error state. Callers run one friends operation at a time.
//
// A service created at start-up by class id; reachable through GetInstance while it exists.
// Logic thread only.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Online/UserList.h"
#include "XApp/Service.h"
#include "XApp/XServiceClass.h"
#include "XBase/ZelPtr.h"

class Q7_FriendsMan : public Service {
  ZEL_DECLARE_CLASS(Q7_FriendsMan, XServiceClass)

 public:
  enum ErrorState : int32_t {
    kErrorNone = 0,
    kErrorRefresh = 1,  // a list could not be fetched, or a GUID came twice
    kErrorAdd = 2,
    kErrorRemove = 3,
    kErrorBlock = 4,
    kErrorUnblock = 5,
    kErrorFriendIndex = 6,
    kErrorBlockedIndex = 7,
  };
  static constexpr const char* kUpdateCompleteSender = "FriendsManUpdateComplete";

  Q7_FriendsMan();
  ~Q7_FriendsMan() override;
  Q7_FriendsMan(const Q7_FriendsMan&) = delete;
  Q7_FriendsMan& operator=(const Q7_FriendsMan&) = delete;

  static Q7_FriendsMan* GetInstance() { return s_Instance; }

  // ---- Service -------------------------------------------------------------------------------
  // Nothing to do; asks to be called again at the service rate.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // 64 initialises (a failing base gives 0x80000008), 66 cleans up.
  int32_t HandleMessage(const Message* msg) override;
  void Initialize() {}
  // Cancelled, the manager's pending callbacks of this service dropped, the map emptied.
  void CleanUp();

  // ---- Operations ------------------------------------------------------------------------------
  // Both lists fetched and the map rebuilt; done queued once both are in. Nothing while cancelled.
  void Refresh(const ZelPtr<FrontEndCallback>& done);
  void AddFriend(const char* guid, const ZelPtr<FrontEndCallback>& done);
  void RemoveFriend(const char* guid, const ZelPtr<FrontEndCallback>& done);
  void BlockPlayer(const char* guid, const ZelPtr<FrontEndCallback>& done);
  void UnblockPlayer(const char* guid, const ZelPtr<FrontEndCallback>& done);
  // Replies still on their way change nothing from now on (until ResetCallbacks).
  void Cancel() { m_Cancelled = true; }
  // The cancelled flag cleared and the five stored callbacks dropped.
  void ResetCallbacks();
  // Each stored callback whose receiver is receiver is released; its request goes on, and its
  // completion then queues nothing for it (a panel that goes away during a request).
  void RemoveCallbacksFor(const void* receiver);

  // ---- What the lists hold ---------------------------------------------------------------------
  bool IsFriend(const char* guid) const;
  bool IsBlocked(const char* guid) const;
  // 0 until a refresh has counted them.
  int32_t GetFriendCount() const { return m_FriendCount < 0 ? 0 : m_FriendCount; }
  int32_t GetBlockedCount() const { return m_BlockedCount < 0 ? 0 : m_BlockedCount; }
  // Null (error state 6 or 7) past the end.
  const UserListEntry* GetFriend(uint32_t index);
  const UserListEntry* GetBlocked(uint32_t index);
  int32_t GetErrorState() const { return m_ErrorState; }
  bool IsCancelled() const { return m_Cancelled; }

 private:
  enum Slot : int32_t { kSlotRefresh = 0, kSlotAdd, kSlotRemove, kSlotBlock, kSlotUnblock, kSlotCount };
  // The map ordered by the GUID texts' bytes.
  using RelationMap = std::map<std::string, bool>;

  void StartRefresh();
  void OnFriendsReceived();
  void OnBlockedReceived();
  void OnAddDone();
  void OnRemoveDone();
  void OnBlockDone();
  void OnUnblockDone();
  // A change's end: on success (and not cancelled) a refresh with the slot's callback.
  void ChangeDone(int32_t slot, bool succeeded, int32_t error);
  // The list's entries into the map with the value; false (error 1, cancelled, counts 0) on a
  // GUID already there.
  bool Insert(const UserList& list, bool value, int32_t& count);
  bool Succeeded() const;

  static inline Q7_FriendsMan* s_Instance = nullptr;

  RelationMap m_Relations;
  ZelPtr<FrontEndCallback> m_Callbacks[kSlotCount];
  int32_t m_FriendCount = -1;
  int32_t m_BlockedCount = -1;
  int32_t m_ErrorState = kErrorNone;
  bool m_Cancelled = true;
  int32_t m_RequestSlot = -1;
};
