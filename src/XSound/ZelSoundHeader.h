// The record of one sound of a bank: default pitch and pan, where its data lies in the
// bank's raw bytes, two envelope words carried unchanged, and its name. Registered for
// archives; nothing on this platform fills or reads it.
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "XCtr/XContainer.h"

class ZelSoundHeader : public XContainer {
  ZEL_DECLARE_CLASS(ZelSoundHeader, XContainerClass)

 public:
  float GetPitch() const { return m_Pitch; }
  void SetPitch(float v) { m_Pitch = v; }
  float GetPan() const { return m_Pan; }
  void SetPan(float v) { m_Pan = v; }
  // Bytes of the sound's data, and their offset inside the bank's RawSoundData.
  uint32_t GetRawSize() const { return m_RawSize; }
  void SetRawSize(uint32_t v) { m_RawSize = v; }
  uint32_t GetRawOffset() const { return m_RawOffset; }
  void SetRawOffset(uint32_t v) { m_RawOffset = v; }
  uint16_t GetADSR1() const { return m_ADSR1; }
  void SetADSR1(uint16_t v) { m_ADSR1 = v; }
  uint16_t GetADSR2() const { return m_ADSR2; }
  void SetADSR2(uint16_t v) { m_ADSR2 = v; }
  const XString& GetName() const { return m_Name; }
  void SetName(const XString& v) { m_Name = v; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  float m_Pitch = 0.0f;
  float m_Pan = 0.0f;
  uint32_t m_RawSize = 0;
  uint32_t m_RawOffset = 0;
  uint16_t m_ADSR1 = 0;
  uint16_t m_ADSR2 = 0;
  XString m_Name;
};
