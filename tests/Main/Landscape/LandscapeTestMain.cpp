// Starts the engine core once for the landscape tests: the landscape's image node is a
// scene-graph shape, created through its class; the generator reads the game set-up's data.
#include <gtest/gtest.h>

#include "Landscape/XLandscapeUnit.h"
#include "Support/EngineTest.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit,
                          &RegisterXCtrClasses, &RegisterXSUnit, &RegisterXSClasses, &RegisterXLandscapeUnit,
                          &RegisterXLandscapeClasses, &RegisterVunksVUDUnit, &RegisterDataClasses});
  return RUN_ALL_TESTS();
}
