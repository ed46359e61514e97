// The sounds in play: 16 playing slots, each holding a reference to a playing instance, and
// 16 resume slots for the looping sounds a pause stopped. One table for the program, made on
// first use; used on the logic thread only (the player delivers its stop notices there).
#pragma once
#include <cstdint>

class SoundInstance;

class SoundInstanceTable {
 public:
  static constexpr uint32_t kNumSlots = 16;
  // Which parameter of a playing instance changed (UpdateParameter).
  static constexpr uint32_t kVolume = 1;
  static constexpr uint32_t kPitch = 4;
  static constexpr uint32_t kPan = 5;

  // The program's table, made on first use and kept until the program ends.
  static SoundInstanceTable* GetInstance();

  SoundInstanceTable() = default;
  // Lets go of every held instance.
  ~SoundInstanceTable();
  SoundInstanceTable(const SoundInstanceTable&) = delete;
  SoundInstanceTable& operator=(const SoundInstanceTable&) = delete;

  // Takes the first empty playing slot and asks the audio manager to play the instance's
  // file with the instance as owner. With every slot taken the instance is told OnStopped,
  // so that nobody waits for it to end. Without an audio manager nothing is heard and the
  // instance plays until stopped.
  void Add(SoundInstance* instance);
  // Stops the instance's voice through the audio manager.
  void Stop(SoundInstance* instance);
  // Empties the slot holding the instance (nothing when absent).
  void Remove(SoundInstance* instance);
  // A playing instance's volume, pitch or pan changed: a playing sound keeps the gain it
  // started with, so nothing happens.
  void UpdateParameter(SoundInstance* instance, uint32_t which);
  // Pausing stops every instance in play and remembers the looping ones; resuming plays
  // those again from their start. Asking for the state it is in does nothing.
  void SetPaused(bool paused);
  bool IsPaused() const { return m_Paused; }

  SoundInstance* GetPlaying(uint32_t slot) const { return slot < kNumSlots ? m_Playing[slot] : nullptr; }
  SoundInstance* GetResume(uint32_t slot) const { return slot < kNumSlots ? m_Resume[slot] : nullptr; }
  uint32_t GetPlayingCount() const;

 private:
  SoundInstance* m_Playing[kNumSlots] = {};
  SoundInstance* m_Resume[kNumSlots] = {};
  bool m_Paused = false;
};
