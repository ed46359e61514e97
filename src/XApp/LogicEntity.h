// A time-scheduled logic task (class kind XLogicEntityClass, category 11).
#pragma once
#include "XApp/BaseTask.h"
#include "XApp/XLogicEntityClass.h"

class LogicEntity : public BaseTask {
  ZEL_DECLARE_CLASS(LogicEntity, XLogicEntityClass)

 public:
  // Draws from the game-state generator (match logic must use these).
  static uint32_t Rand();
  static float RandFloat();
};
