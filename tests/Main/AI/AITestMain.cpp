// Starts the engine core once for the computer player's tests: the creatures' engine with the
// turn machine's classes and the computer player.
#include <gtest/gtest.h>

#include "CreatureEngine.h"
#include "VunksVUD/AI/AIClasses.h"
#include "VunksVUD/TurnLogic/TurnLogicClasses.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunkTest::StartCreatureEngine({&RegisterTurnLogicClasses, &RegisterAIClasses});
  return RUN_ALL_TESTS();
}
