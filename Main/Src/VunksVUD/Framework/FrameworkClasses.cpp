/*
 * Passes the class objects of twelve framework classes to ZelRegisterClass, one call each, in a
 * fixed sequence.
 */
#include "VunksVUD/Framework/FrameworkClasses.h"

#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/LoadMan.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/Q7_ExternalControlsManager.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TaskObject.h"
#include "VunksVUD/Framework/TextMan.h"

// Each StaticClass call yields the class object tied to that type, as LoadMan's s_Class is.
// LoadMan's class object names Service as its parent, and Service is not in this list, so this
// function alone does not register the whole chain.
void RegisterFrameworkClasses() {
  ZelRegisterClass(TaskObject::StaticClass());
  ZelRegisterClass(BaseManager::StaticClass());
  ZelRegisterClass(BaseEntity::StaticClass());
  ZelRegisterClass(TaskMan::StaticClass());
  ZelRegisterClass(ParserMan::StaticClass());
  ZelRegisterClass(TextMan::StaticClass());
  ZelRegisterClass(SoundBankMan::StaticClass());
  ZelRegisterClass(CallbackPool::StaticClass());
  ZelRegisterClass(LoadMan::StaticClass());
  ZelRegisterClass(RawInputTranslator::StaticClass());
  ZelRegisterClass(Q7_ExternalControlsManager::StaticClass());
  ZelRegisterClass(ActivityMan::StaticClass());
}
