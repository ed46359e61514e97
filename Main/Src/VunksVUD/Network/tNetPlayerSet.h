// The players of a network game on every machine: this machine's local players and the remote
// players that the host accepts and announces. It runs the lobby on channel 2, hands out the
// one-byte player ids (64 first, then 16-64), keeps the players who departed while the game ran
// and the names of players who left with notice, and routes channels 16-64 to the mirror of
// the player with that id.
//
// Lobby datagrams (channel 2; byte 1 the type; the session key as u32 at 2; little-endian;
// names are 128-byte fields whose last byte must be 0, or the datagram is dropped):
//   10 join request, 538 bytes: four unique ids u32 (6), four names (22; empty = unused),
//      the sending machine's platform word u32 (534)
//   11 refusal, 142 bytes: the request's first unique id (6) and name (10), the reason (138),
//      three zero bytes; reasons 0 not accepting new players, 5 a name of a player who left
//   12 player list, 554 bytes: four one-byte ids (6; entry 0 the host player, 255 unused),
//      unique ids (10), names (26), platform words (538)
//   13 leave notice, 138 bytes: unique id (6), name (10)
//   14 ready list, 11 bytes: the count n of the sender's joined local players (6), four ids
//      (7): those n, then its joined remote players, 255 for unused entries
// A lobby datagram is taken only from where it may come: a player list or a refusal only from
// the host (a joining machine binds the host to the sender of the first player list it takes);
// a leave notice only from the named player's own machine or the host; a ready list gives its
// sender's address only to a listed player that has none yet and otherwise only refreshes a
// player at that address.
#pragma once
#include <cstdint>
#include <memory>

#include "VunksVUD/Network/tNetAddress.h"
#include "VunksVUD/Network/tNetDebugMethod.h"
#include "VunksVUD/Network/tNetPlayer.h"
#include "VunksVUD/Network/tNetRandom.h"
#include "VunksVUD/Network/tNetStateObject.h"

class tNetSession;

class tNetPlayerSet : public tNetStateObject<tNetPlayerSet, 5> {
 public:
  // Flags.
  static constexpr uint32_t kFlagFailed = 2;
  static constexpr uint32_t kFlagRunning = 3;
  static constexpr uint32_t kFlagAccepting = 4;
  // Requests.
  static constexpr uint32_t kRequestOpen = 1;
  static constexpr uint32_t kRequestLeave = 2;
  // Lobby types and datagram lengths.
  static constexpr uint8_t kTypeJoinRequest = 10;
  static constexpr uint8_t kTypeRefusal = 11;
  static constexpr uint8_t kTypePlayerList = 12;
  static constexpr uint8_t kTypeLeaveNotice = 13;
  static constexpr uint8_t kTypeReadyList = 14;
  static constexpr uint32_t kJoinRequestBytes = 538;
  static constexpr uint32_t kRefusalBytes = 142;
  static constexpr uint32_t kPlayerListBytes = 554;
  static constexpr uint32_t kLeaveNoticeBytes = 138;
  static constexpr uint32_t kReadyListBytes = 11;
  // Refusal reasons.
  static constexpr uint8_t kRefusedNotAccepting = 0;
  static constexpr uint8_t kRefusedNameLeft = 5;

  static constexpr uint32_t kMaxPlayers = 8;
  static constexpr uint32_t kMaxDeparted = 8;
  static constexpr uint32_t kDepartedNames = 16;
  static constexpr uint32_t kEntries = 4;  // players per lobby datagram
  static constexpr uint32_t kNameBytes = tNetPlayer::kNameBytes;
  static constexpr uint32_t kJoinRequestMs = 500;
  static constexpr uint32_t kJoinRequests = 50;  // the countdown: 49 requests are sent
  static constexpr uint32_t kLeaveNoticeMs = 40;
  static constexpr uint32_t kLeaveNotices = 40;
  static constexpr uint32_t kReadyListMs = 2000;
  static constexpr uint32_t kPlayerListDelayMs = 200;
  static constexpr uint32_t kTimerOff = 0xFFFFFFFFu;
  static constexpr uint16_t kFirstSlot = 4;
  static constexpr uint8_t kFirstId = 16;
  static constexpr uint8_t kLastId = 64;

  // The refusal the host sent this machine; cleared whenever a set starts.
  struct Refusal {
    bool refused;
    uint8_t reason;
  };
  static const Refusal& GetRefusal() { return s_Refusal; }
  static void ClearRefusal() { s_Refusal = Refusal{false, 0}; }

  tNetPlayerSet();
  ~tNetPlayerSet();
  tNetPlayerSet(const tNetPlayerSet&) = delete;
  tNetPlayerSet& operator=(const tNetPlayerSet&) = delete;

  // Adds each name as a local player with this machine's device type as its platform word;
  // when one cannot be added, those added by this call are removed and the set fails.
  bool AddLocalPlayers(uint32_t count, const char* const* names);
  void Open(tNetSession* session);
  void SetAccepting(bool accepting) { SetFlags(accepting, kFlagAccepting, kFlagEnd); }
  void Kill();
  void Update();
  // A datagram of channel 2 or 16-64: payloadLength bytes follow its 2-byte header.
  void ProcessPacket(const uint8_t* datagram, const tNetAddress& sender, uint32_t payloadLength);
  // Busy also while any live player is busy.
  bool IsFlagSet(uint32_t bit) const;

  uint32_t GetNumPlayers() const { return m_LiveCount; }
  // Null outside 0 to count - 1.
  tNetPlayer* GetPlayer(uint32_t index) const { return index < m_LiveCount ? m_Live[index].get() : nullptr; }
  uint32_t GetNumDeparted() const { return m_DepartedCount; }
  tNetPlayer* GetDeparted(uint32_t index) const { return index < m_DepartedCount ? m_Departed[index].get() : nullptr; }
  // The departed names, newest first; "" for an unused entry.
  const char* GetDepartedName(uint32_t index) const { return index < kDepartedNames ? m_DepartedNames[index] : ""; }
  tNetPlayer* FindById(uint8_t id, bool alsoDeparted) const;
  tNetPlayer* FindBySlot(uint16_t slot) const;
  // Compared without case.
  tNetPlayer* FindByName(const char* name) const;
  tNetPlayer* GetHostPlayer() const;
  // Marks the player as the host player and clears the mark on every other one.
  void SetHostPlayer(tNetPlayer* player);
  // On the host: the last remote player not yet joined while fewer than 4 have joined.
  tNetPlayer* GetPendingJoiner() const;
  // Only when its id is 255.
  void AssignId(tNetPlayer* player);
  // Removes with notice every player at that player's address.
  void RemoveByAddress(const tNetPlayer* player);
  uint32_t GetChangeCount() const { return m_ChangeCount; }
  void IncrementChangeCount() { ++m_ChangeCount; }
  // A leave notice for the last local player.
  void AnnounceLeaving();
  tNetSession* GetSession() const { return m_Session; }
  uint32_t GetPlayerListTimer() const { return m_PlayerListTimer; }
  const tNetAddress& GetHostAddress() const { return m_HostAddress; }

  // Finds the player (a local one by name; a remote one by unique id and name without case,
  // taking the address when given) or adds a new one; null when it cannot be made.
  tNetPlayer* AddPlayer(const char* name, const tNetAddress& address, bool local, uint32_t uniqueId);

  // The states.
  void UpdateIdle();
  void UpdateStart();
  void UpdateHostOpen();
  void UpdateJoinRequest();
  void UpdateRunning();
  void UpdateLeave1();
  void UpdateLeave2();
  void UpdateLeave3();

 private:
  bool IsHosted() const;
  bool IsLocalHost() const;
  bool AllLocalJoined() const;
  void Fail();
  void ArmPlayerList();
  void RemovePlayerNow(uint32_t index);
  void DeletePlayer(tNetPlayer* player);
  void PushDepartedName(const char* name);
  bool IsDepartedName(const char* name) const;
  uint32_t IndexOf(const tNetPlayer* player) const;

  bool SendJoinRequest();
  bool SendRefusal(const tNetAddress& to, uint32_t uniqueId, const char* name, uint8_t reason);
  bool SendPlayerList();
  bool SendLeaveNotice(const tNetPlayer& player);
  bool SendReadyList();

  void OnJoinRequest(const uint8_t* d, const tNetAddress& sender);
  void OnRefusal(const uint8_t* d, const tNetAddress& sender);
  void OnPlayerList(const uint8_t* d, const tNetAddress& sender);
  void OnLeaveNotice(const uint8_t* d, const tNetAddress& sender);
  void OnReadyList(const uint8_t* d, const tNetAddress& sender);

  static inline Refusal s_Refusal{false, 0};

  tNetDebugSection m_Section{"tNetPlayerSet"};
  tNetSession* m_Session = nullptr;
  uint32_t m_ChangeCount = 0;
  uint32_t m_LiveCount = 0;
  std::unique_ptr<tNetPlayer> m_Live[kMaxPlayers];
  uint32_t m_DepartedCount = 0;
  std::unique_ptr<tNetPlayer> m_Departed[kMaxDeparted];
  uint32_t m_PlayerChangeCounts[kMaxPlayers] = {};
  char m_DepartedNames[kDepartedNames][kNameBytes] = {};
  uint16_t m_NextSlot = kFirstSlot;
  uint8_t m_NextId = kLastId;
  uint32_t m_SendTimer = 0;
  uint32_t m_PlayerListTimer = kTimerOff;
  uint32_t m_Countdown = 0;
  uint32_t m_ReadyListTimer = 0;
  // Makes the local players' unique ids.
  tNetRandom m_Random;
  // The host's machine as a joining machine knows it: the sender of the first player list.
  tNetAddress m_HostAddress;
};
