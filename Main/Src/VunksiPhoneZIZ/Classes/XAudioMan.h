// The platform's audio manager. Headless stand-in: it plays nothing; it keeps the switches
// it was initialised with and counts its updates.
#pragma once
#include <cstdint>

#include "XBase/ZelClass.h"
#include "XSound/IXAudioMan.h"

class XAudioMan : public ZelObject<IXAudioMan, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XAudioMan)
  ZEL_DECLARE_CLASS(XAudioMan, ZelClass)

 public:
  XAudioMan() = default;

  // The switches are ignored: audio output has no settings to take from them.
  ZelResult Initialize(uint8_t switch0, uint8_t switch1, uint8_t switch2) override;
  ZelResult Update(uint32_t ms) override;

  uint32_t GetInitializeCount() const { return m_Initializations; }
  uint32_t GetUpdateCount() const { return m_Updates; }
  uint32_t GetUpdatedMs() const { return m_UpdatedMs; }

 private:
  uint32_t m_Initializations = 0;
  uint32_t m_Updates = 0;
  uint32_t m_UpdatedMs = 0;
};
