// Starts the engine core once for the landscape tests: the landscape's image node is a
// container, created through its class.
#include <gtest/gtest.h>

#include "Landscape/XLandscapeUnit.h"
#include "Support/EngineTest.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit,
                          &RegisterXCtrClasses, &RegisterXLandscapeUnit,
                          &RegisterXLandscapeClasses});
  return RUN_ALL_TESTS();
}
