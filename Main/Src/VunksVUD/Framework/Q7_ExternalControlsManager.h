// The external-controls service: while enabled, feeds the engine time to the external
// controllers' state on each of its 20 ms logic updates.
#pragma once
#include <cstdint>

#include "XApp/Service.h"

class Q7_ExternalControlsManager : public Service {
  ZEL_DECLARE_CLASS(Q7_ExternalControlsManager, XServiceClass)

 public:
  static constexpr uint32_t kUpdateMs = 20;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void SetEnabled(bool on) { m_Enabled = on ? 1 : 0; }
  bool IsEnabled() const { return m_Enabled != 0; }

 private:
  uint8_t m_Enabled = 1;
};
