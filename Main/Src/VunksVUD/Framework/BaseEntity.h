// The base of every game entity: every task of the game tree that is not a manager. It adds
// nothing to TaskObject; it tells a class's kind by its base.
#pragma once
#include "VunksVUD/Framework/TaskObject.h"
#include "XApp/XEntityClass.h"

class BaseEntity : public TaskObject {
  ZEL_DECLARE_CLASS(BaseEntity, XEntityClass)

 public:
  BaseEntity() = default;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;
};
