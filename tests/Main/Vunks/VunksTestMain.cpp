// Starts the engine core once for the creature tests.
#include <gtest/gtest.h>

#include "CreatureEngine.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunkTest::StartCreatureEngine();
  return RUN_ALL_TESTS();
}
