// The external-controls service: once switched on (the title screen does it), feeds the
// engine time to the external controllers' state on each of its 20 ms logic updates. Before
// that its tick leaves the controllers alone, so nothing creates their state.
#pragma once
#include <cstdint>

#include "XApp/Service.h"

class Q7_ExternalControlsManager : public Service {
  ZEL_DECLARE_CLASS(Q7_ExternalControlsManager, XServiceClass)

 public:
  static constexpr uint32_t kUpdateMs = 20;

  Q7_ExternalControlsManager();
  ~Q7_ExternalControlsManager() override;

  // Null while none exists.
  static Q7_ExternalControlsManager* GetInstance();

  // A scheduled logic task (the base's update type); 20 whether enabled or not.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void SetEnabled(bool on) { m_Enabled = on ? 1 : 0; }
  bool IsEnabled() const { return m_Enabled != 0; }

 private:
  uint8_t m_Enabled = 0;
};
