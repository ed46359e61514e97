// One sound of a bank, made by the audio manager for a game object to play, stop, loop and
// pan. Stand-in until sounds play: it keeps its name, bank and settings and whether it plays
// (from Play until Stop; nothing ends it on its own), and its duration in ms, which the
// audio manager or a test sets.
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "XBase/ZelClass.h"

class SoundInstance : public ZelObject<IXTypedObject, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(SoundInstance)
  ZEL_DECLARE_CLASS(SoundInstance, ZelClass)

 public:
  SoundInstance() = default;

  // Set by the audio manager when it makes the instance.
  void SetSource(uint32_t bank, const char* name);
  uint32_t GetBank() const { return m_Bank; }
  // The resource name, "Misc/..." or "Speech/<voice>/...".
  const XString& GetName() const { return m_Name; }

  void Play();
  void Stop();
  bool IsPlaying() const { return m_Playing != 0; }
  void SetLooping(bool loop) { m_Looping = loop ? 1 : 0; }
  bool IsLooping() const { return m_Looping != 0; }
  // -1 (left) to 1 (right); values outside are clamped.
  void SetPan(float pan);
  float GetPan() const { return m_Pan; }
  uint32_t GetDuration() const { return m_DurationMs; }
  void SetDuration(uint32_t ms) { m_DurationMs = ms; }
  // Starts since creation.
  uint32_t GetPlayCount() const { return m_Plays; }

 private:
  XString m_Name;
  uint32_t m_Bank = 0;
  uint8_t m_Playing = 0;
  uint8_t m_Looping = 0;
  float m_Pan = 0.0f;
  uint32_t m_DurationMs = 0;
  uint32_t m_Plays = 0;
};
