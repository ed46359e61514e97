// The parameters of a playable sound: its volume (the gain 0..1 it starts with), pitch and
// pan (stored only) and two envelope words carried unchanged. The base of SoundInstance.
#pragma once
#include <cstdint>

#include "XCtr/XContainer.h"

class SoundInstanceContainer : public XContainer {
  ZEL_DECLARE_CLASS(SoundInstanceContainer, XContainerClass)

 public:
  float GetVolume() const { return m_Volume; }
  float GetPitch() const { return m_Pitch; }
  float GetPan() const { return m_Pan; }
  // Store the field; a playing SoundInstance also tells its table.
  virtual void SetVolume(float v) { m_Volume = v; }
  virtual void SetPitch(float v) { m_Pitch = v; }
  virtual void SetPan(float v) { m_Pan = v; }
  uint16_t GetADSR1() const { return m_ADSR1; }
  void SetADSR1(uint16_t v) { m_ADSR1 = v; }
  uint16_t GetADSR2() const { return m_ADSR2; }
  void SetADSR2(uint16_t v) { m_ADSR2 = v; }

  static ZelResult InitClass(ZelClass* cls);

 protected:
  float m_Volume = 0.0f;
  float m_Pitch = 0.0f;
  float m_Pan = 0.0f;
  uint16_t m_ADSR1 = 0;
  uint16_t m_ADSR2 = 0;
};
