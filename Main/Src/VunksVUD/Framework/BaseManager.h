// The base of every game manager (one instance each, reached through a global pointer the
// manager sets in its constructor and clears in its destructor). It adds
// nothing to TaskObject; it tells a class's kind by its base.
#pragma once
#include "VunksVUD/Framework/TaskObject.h"
#include "XApp/XEntityClass.h"

class BaseManager : public TaskObject {
  ZEL_DECLARE_CLASS(BaseManager, XEntityClass)

 public:
  BaseManager() = default;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;
};
