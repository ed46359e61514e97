#include "VunksVUD/Framework/FrameworkClasses.h"

#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TaskObject.h"

void RegisterFrameworkClasses() {
  ZelRegisterClass(TaskObject::StaticClass());
  ZelRegisterClass(BaseManager::StaticClass());
  ZelRegisterClass(BaseEntity::StaticClass());
  ZelRegisterClass(TaskMan::StaticClass());
}
