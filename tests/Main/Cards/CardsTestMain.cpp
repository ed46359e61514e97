// Starts the engine core once for the card tests: the creatures' engine with the turn machine
// and every card class.
#include <gtest/gtest.h>

#include "CreatureEngine.h"
#include "VunksVUD/Cards/CardsClasses.h"
#include "VunksVUD/TurnLogic/TurnLogicClasses.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunkTest::StartCreatureEngine({&RegisterTurnLogicClasses, &RegisterCardsClasses});
  return RUN_ALL_TESTS();
}
