// The game data tests run with the engine core started (and so the log open).
#include <gtest/gtest.h>

#include "DataArchiveTest.h"
#include "NetStreamImplTest.h"
#include "Support/EngineTest.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses,
                          &RegisterXSUnit, &RegisterXSClasses, &RegisterVunksVUDUnit, &RegisterDataClasses,
                          &RegisterDataTestClasses, &RegisterStreamTestClasses});
  return RUN_ALL_TESTS();
}
