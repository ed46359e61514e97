/*
 * Passes the static class objects of the match turn logic, its base, the managers and the
 * tutorials to ZelRegisterClass, one call each, when RegisterTurnLogicClasses runs. It keeps no
 * state and returns nothing. TurnLogic follows BaseTurnLogic, the class it derives from, and a
 * class added to the folder needs its own line in this list.
 */
#include "VunksVUD/TurnLogic/TurnLogicClasses.h"

#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/BaseTutorial.h"
#include "VunksVUD/TurnLogic/Tutorial1.h"
#include "VunksVUD/TurnLogic/Tutorial2.h"
#include "VunksVUD/TurnLogic/Tutorial3.h"
#include "VunksVUD/TurnLogic/Player.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/TurnLogic/TargetMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"

void RegisterTurnLogicClasses() {
  ZelRegisterClass(TargetMan::StaticClass());
  ZelRegisterClass(BaseTurnLogic::StaticClass());
  ZelRegisterClass(TurnLogic::StaticClass());
  ZelRegisterClass(TeamLogic::StaticClass());
  ZelRegisterClass(PlayerMan::StaticClass());
  ZelRegisterClass(Player::StaticClass());
  ZelRegisterClass(StatsMan::StaticClass());
  ZelRegisterClass(ReplayMan::StaticClass());
  // The tutorials.
  ZelRegisterClass(BaseTutorial::StaticClass());
  ZelRegisterClass(Tutorial1::StaticClass());
  ZelRegisterClass(Tutorial2::StaticClass());
  ZelRegisterClass(Tutorial3::StaticClass());
}
