// A per-frame task (class kind XEntityClass, category 9).
#pragma once
#include "XApp/BaseTask.h"
#include "XApp/XEntityClass.h"

class Entity : public BaseTask {
  ZEL_DECLARE_CLASS(Entity, XEntityClass)

 public:
  // Draws from the local generator (presentation only, never saved).
  static uint32_t Rand();
  static float RandFloat();
};
