// A playable sound: made by the audio manager from a descriptor, played, stopped, looped and
// panned by game code on the logic thread. While it plays it sits in the sound-instance
// table, which holds a reference; the player tells it OnStopped when its voice ends, is
// stopped, cannot be opened or cannot be had. Its duration (ms) is set by the player as soon
// as it is asked to play, from the file's length, whether or not the file then plays.
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "XSound/SoundDescriptor.h"
#include "XSound/SoundInstanceContainer.h"

class SoundInstance : public SoundInstanceContainer {
  ZEL_DECLARE_CLASS(SoundInstance, XContainerClass)

 public:
  // Bits of the state word.
  static constexpr uint32_t kLoopingBit = 8;
  static constexpr uint32_t kPlayingBit = 9;
  static constexpr uint32_t kStoppedBit = 10;
  // Stop on an instance that does not play.
  static constexpr ZelResult kNotPlaying = static_cast<ZelResult>(0x80000008u);

  SoundInstance() = default;
  // Stops the instance first when it plays.
  ~SoundInstance() override;

  // Nothing when it plays already; else marks it playing and hands it to the table, which
  // asks the audio manager to play its file.
  virtual void Play();
  // kNotPlaying (changing nothing) when it does not play; else stops its voice, then
  // OnStopped, and 0.
  virtual ZelResult Stop();
  // The volume is the gain the sound starts with: set while playing it changes nothing heard.
  void SetVolume(float volume) override;
  void SetPitch(float pitch) override;
  // -1 (left) to 1 (right): values outside are clamped (a NaN pan ends in the centre).
  void SetPan(float pan) override;
  virtual void SetLooping(bool loop);
  // Bit number taken modulo 32.
  virtual void SetFlag(uint32_t bit, bool value);
  virtual bool TestFlag(uint32_t bit) const;
  // Marks it stopped (bit 10 set, bit 9 clear) and takes it out of the table.
  virtual void OnStopped();
  virtual bool IsPlaying() const { return TestFlag(kPlayingBit); }
  virtual void SetDuration(uint32_t ms) { m_Duration = ms; }

  // Copies the descriptor in and sets the volume to 1.0 (the audio manager calls this once).
  void SetDescriptor(const SoundDescriptor& descriptor);
  const SoundDescriptor& GetDescriptor() const { return m_Descriptor; }
  // The name string takes the descriptor's sound name.
  void UpdateName();
  // The resource name, "Misc/..." or "Speech/<voice>/...".
  const XString& GetName() const { return m_Name; }

  bool IsLooping() const { return TestFlag(kLoopingBit); }
  bool IsStopped() const { return TestFlag(kStoppedBit); }
  uint32_t GetStateWord() const { return m_State; }
  // Milliseconds; 0 until the player reports a length.
  uint32_t GetDuration() const { return m_Duration; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_State = 0;
  SoundDescriptor m_Descriptor;
  XString m_Name;
  uint32_t m_Duration = 0;
};
