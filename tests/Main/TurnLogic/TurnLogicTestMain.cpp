// Starts the engine core once for the turn logic tests: the creatures' engine with the turn
// machine, teams, players, statistics and target markers, and the front-end controls of the
// replay and tutorial prompts.
#include <gtest/gtest.h>

#include "CreatureEngine.h"
#include "VunksVUD/Cards/CardsClasses.h"
#include "VunksVUD/Hud/HudClasses.h"
#include "VunksVUD/TurnLogic/TurnLogicClasses.h"
#include "VunksVUD/Ui/UiClasses.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunkTest::StartCreatureEngine({&RegisterTurnLogicClasses, &RegisterCardsClasses, &RegisterFrontEndClasses, &RegisterHudClasses});
  return RUN_ALL_TESTS();
}
