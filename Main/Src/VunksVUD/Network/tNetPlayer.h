// A player of a network game: its identity (unique id, one-byte id, slot number, name), the
// address of its machine, its join time-out and its own mirror, through which the player's data
// block goes from its machine to the others. The player set opens, updates and removes it.
//
// The turn logic, the HUD, the camera, the game flow, the game logic and the generator's fort
// teams read m_Id, the flag bits, m_Slot (the team index the game logic gives it) and
// m_PlayerNumber (the player's slot number), and tests build records of their own.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VunksVUD/Network/tNetAddress.h"
#include "VunksVUD/Network/tNetStateObject.h"

class tNetMirror;
class tNetPlayerSet;

// The commentary line of a departed player: the text with its one "%s" filled by the name as
// plain text (markup escaped; "%%" gives "%"; any other conversion stays as written).
std::string tNetPlayerGoneText(const char* format, const char* name);

class tNetPlayer : public tNetStateObject<tNetPlayer, 8> {
 public:
  static constexpr uint8_t kNoId = 255;
  // Flag bits.
  static constexpr uint32_t kFlagLocal = 2;          // plays at this machine
  static constexpr uint32_t kFlagRemote = 3;         // of another machine, not joined yet
  static constexpr uint32_t kFlagJoined = 4;
  static constexpr uint32_t kFlagHostPlayer = 5;     // the game's host player
  static constexpr uint32_t kFlagLeftWithNotice = 6; // its name goes to the departed names
  static constexpr uint32_t kFlagFailed = 7;
  static constexpr uint32_t kFlagInMatch = kFlagJoined;
  static constexpr uint32_t kFlagChosen = kFlagHostPlayer;
  // Requests.
  static constexpr uint32_t kRequestOpen = 1;
  static constexpr uint32_t kRequestRemove = 2;
  static constexpr uint32_t kNameBytes = 128;
  static constexpr uint32_t kJoinTimeoutMs = 25000;
  static constexpr uint32_t kNoPlatform = 12345;
  // The commentary line of a departed player: one "%s", the player's name.
  static constexpr const char* kGoneTextKey = "Net.PlayerGone";
  static void CollectTextKeys(std::vector<std::string>& keys) { keys.push_back(kGoneTextKey); }

  tNetPlayer();
  ~tNetPlayer();
  tNetPlayer(const tNetPlayer&) = delete;
  tNetPlayer& operator=(const tNetPlayer&) = delete;

  // Id 255, the name, a new mirror named after the player (master when local); flag 2 when
  // local, else 3. False (and the player closed with flag 7) when the mirror cannot be made.
  bool Open(tNetPlayerSet* set, const char* name, uint16_t slotNumber, bool local);
  // Closes the player; with notice its name is kept among the departed names.
  void Remove(bool withNotice);
  void Update();

  void SetId(uint8_t id);
  uint8_t GetId() const { return m_Id; }
  void SetHostPlayer(bool host);
  void RefreshDeadline();
  void SetAddress(const tNetAddress& address) { m_Address = address; }
  const tNetAddress& GetAddress() const { return m_Address; }
  bool SharesAddress(const tNetPlayer& other) const { return !m_Address.IsUnset() && m_Address == other.m_Address; }
  // Bit 1 also reports the mirror's busy flag.
  bool IsFlagSet(uint32_t bit) const;
  // Sets or clears one bit (records built by hand).
  void SetFlag(uint32_t bit, bool on) {
    if (bit < kFlagEnd) SetFlags(on, bit, kFlagEnd);
  }
  uint16_t GetSlotNumber() const { return m_PlayerNumber; }
  const char* GetName() const { return m_Name; }
  uint32_t GetUniqueId() const { return m_UniqueId; }
  void SetUniqueId(uint32_t id) { m_UniqueId = id; }
  uint32_t GetPlatform() const { return m_Platform; }
  void SetPlatform(uint32_t platform) { m_Platform = platform; }
  uint32_t GetChangeCount() const { return m_ChangeCount; }
  uint32_t GetJoinDeadline() const { return m_JoinDeadline; }
  uint32_t GetDepartedIndex() const { return m_DepartedIndex; }
  void SetDepartedIndex(uint32_t index) { m_DepartedIndex = index; }
  bool WasHostPlayer() const { return m_bWasHost; }
  bool IsPeerUnavailable() const;
  tNetMirror* GetMirror() const { return m_Mirror.get(); }
  // The player's data block, through its mirror.
  bool SetData(const void* data, uint16_t length);
  bool GetData(const uint8_t*& data, uint16_t& length) const;

  // The states.
  void UpdateIdle();
  void UpdateJoining();
  void UpdateJoined();
  void UpdateClose();

  // Read by the callers above (see the head of the file).
  uint8_t m_Id = kNoId;
  int32_t m_Slot = -1;             // team index: chooses the team's colours
  uint16_t m_PlayerNumber = 0;     // the slot number, 4-255, unique among live players
  bool m_Departed = false;         // finished while the game ran
  uint32_t m_HudWord = 0;          // read by the HUD; nothing here writes it

 private:
  void Close(bool failed);
  bool IsDeadlinePassed() const;

  uint32_t m_UniqueId = 0;
  tNetPlayerSet* m_Set = nullptr;
  uint32_t m_ChangeCount = 0;
  char m_Name[kNameBytes] = {};
  tNetAddress m_Address;
  uint32_t m_JoinDeadline = 0;
  std::unique_ptr<tNetMirror> m_Mirror;
  uint32_t m_LastMirrorVersion = 0;
  uint32_t m_Platform = kNoPlatform;
  uint32_t m_DepartedIndex = 0;
  bool m_bWasHost = false;
};
