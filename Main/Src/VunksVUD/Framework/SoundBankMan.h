// The loaded sound banks, each known by name, so that a bank is asked of the audio manager
// only once however many game objects use it. A bank reference is the bank's slot (0-8): the
// same value whether the bank was loaded by the call or already held.
//
// The same unit holds EnterIdlePhase and LeaveIdlePhase, which bracket work done outside the
// regular updates by marking the task manager's update phase idle (nesting).
#pragma once
#include <cstdint>

#include "XApp/Service.h"
#include "XApp/XEntityClass.h"

class IXAudioMan;

class SoundBankMan : public Service {
  ZEL_DECLARE_CLASS(SoundBankMan, XEntityClass)

 public:
  static constexpr uint32_t kNumSlots = 9;
  static constexpr uint32_t kNameSize = 64;  // 63 bytes and the terminator

  SoundBankMan();
  ~SoundBankMan() override;

  // Null while none exists.
  static SoundBankMan* GetInstance();

  // The bank's reference (its slot), loading it on first use; -1 when every slot is taken,
  // the name does not fit a slot or the audio manager cannot load it.
  int32_t LoadBank(const char* name);
  // Gives back one use of the bank; the slot is freed by the next UnloadUnusedBanks once no
  // use is left.
  void ReleaseBank(int32_t reference);
  // Unloads every held bank that nobody uses.
  void UnloadUnusedBanks();
  // The index of the name in the customisation catalogue's speech-bank table, or -1.
  int32_t FindBankIndex(const char* name);

  uint32_t GetNumBanks() const { return m_NumInUse; }
  const char* GetBankName(uint32_t slot) const { return slot < kNumSlots ? m_Slots[slot].name : nullptr; }
  int32_t GetBankHandle(uint32_t slot) const { return slot < kNumSlots ? m_Slots[slot].handle : -1; }
  int32_t GetRefCount(uint32_t slot) const { return slot < kNumSlots ? m_Slots[slot].refCount : 0; }

  // The application's audio manager, or null.
  static IXAudioMan* GetAudioManager();

  // The global sound-mute flag and its nesting bracket: the first SuspendAudio saves the flag
  // and sets it, the ResumeAudio that closes the outermost SuspendAudio restores the saved
  // value. Both return the nesting depth after the call; a Resume without a Suspend does
  // nothing.
  static bool IsSoundMuted();
  static void SetSoundMuted(bool muted);
  static int32_t SuspendAudio();
  static int32_t ResumeAudio();

 private:
  struct Slot {
    char name[kNameSize];
    int32_t handle;  // -1 while free
    int32_t refCount;
  };

  Slot m_Slots[kNumSlots];
  uint32_t m_NumInUse = 0;
};

// Nesting: the first Enter saves the process-wide update phase and sets it to idle (1); the
// Leave that closes the outermost Enter restores it. A Leave without an Enter does nothing.
void EnterIdlePhase();
void LeaveIdlePhase();
