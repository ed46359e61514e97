/*
 * Keeps the last time passed to either update in one file-wide variable, so the static getter
 * works without an instance. Constructing a TimerService sets that time back to 0, and the graphic
 * update leaves it untouched.
 */
#include "XApp/TimerService.h"

#include "XApp/XAppIds.h"
#include "XApp/XAppUnit.h"

namespace {
uint32_t g_EngineTime = 0;  // ms; 0 until the first store
}

ZEL_CLASS_RECORD(TimerService, "TimerService", CLSID_TimerService, &g_XAppUnit, 0);
XServiceClass TimerService::s_Class(&s_TimerService_Record, Service::StaticClass(),
                                    &ZelFactory<TimerService>);

TimerService::TimerService() { g_EngineTime = 0; }

uint32_t TimerService::Update(uint32_t timeMs) {
  g_EngineTime = timeMs;
  return 10;
}
uint32_t TimerService::LogicUpdate(uint32_t timeMs) { return Update(timeMs); }
uint32_t TimerService::GraphicUpdate(uint32_t) { return kTaskStop; }
uint32_t TimerService::GetUpdateType() { return kTaskWantsLogic | kTaskWantsGraphic; }
uint32_t TimerService::GetEngineTime() { return g_EngineTime; }
