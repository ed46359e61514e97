// The asynchronous match's tests run with the engine core started, for its log.
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/XBaseUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterVunksVUDUnit});
  return RUN_ALL_TESTS();
}
