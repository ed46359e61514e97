// Starts the engine core once for the animation tests: the scene-graph and animation units and
// the tests' own classes.
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSAnimTestClasses.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses,
                          &RegisterXSUnit, &RegisterXSClasses, &RegisterXSAnimUnit, &RegisterXSAnimClasses,
                          &RegisterXSAnimTestClasses});
  return RUN_ALL_TESTS();
}
