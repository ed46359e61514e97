// A long-lived system task (class kind XServiceClass, category 10): the base of the game's
// managers and of the engine's own services.
#pragma once
#include "XApp/BaseTask.h"
#include "XApp/XServiceClass.h"

class Service : public BaseTask {
  ZEL_DECLARE_CLASS(Service, XServiceClass)

 public:
  // A service stays per-frame when split-update mode is off.
  uint32_t Update(uint32_t timeMs) override;
};
