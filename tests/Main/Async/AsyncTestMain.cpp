// The asynchronous match's tests run with the engine core started, for its log, and the game
// data's classes registered (the prune refunds cards into the saved deck), and the match's own.
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "VunksVUD/Async/AsyncClasses.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses,
                          &RegisterXSUnit, &RegisterXSClasses, &RegisterVunksVUDUnit, &RegisterFrameworkClasses, &RegisterDataClasses,
                          &RegisterAsyncClasses});
  return RUN_ALL_TESTS();
}
