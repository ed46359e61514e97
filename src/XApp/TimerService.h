// Publishes the engine time (ms) that BaseTask::GetTime reads.
#pragma once
#include "XApp/Service.h"

class TimerService : public Service {
  ZEL_DECLARE_CLASS(TimerService, XServiceClass)

 public:
  TimerService();
  // Store the time; call again in 10 ms.
  uint32_t Update(uint32_t timeMs) override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;

  static uint32_t GetEngineTime();
};
