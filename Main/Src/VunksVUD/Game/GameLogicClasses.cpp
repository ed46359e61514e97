/*
 * Passes the class objects of GameLogic and ActivityMan to ZelRegisterClass.
 */
#include "VunksVUD/Game/GameLogicClasses.h"

#include "VunksVUD/Game/ActivityMan.h"
#include "VunksVUD/Game/GameLogic.h"

void RegisterGameLogicClasses() {
  ZelRegisterClass(GameLogic::StaticClass());
  ZelRegisterClass(ActivityMan::StaticClass());
}
