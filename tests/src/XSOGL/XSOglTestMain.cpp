// Starts the engine core once for the OpenGL tests: the scene-graph and OpenGL units.
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"
#include "XSOGL/XSOglUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses,
                          &RegisterXSUnit, &RegisterXSClasses, &RegisterXSOglUnit, &RegisterXSOglClasses});
  return RUN_ALL_TESTS();
}
