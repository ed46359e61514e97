// Starts the engine core once for the scene-graph class tests, with the XML archive unit.
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"
#include "XXml/XXmlUnit.h"
#include "XSActionSupport.h"
#include "XSTestClasses.h"

// Declared by hand because none of the included headers is specific to the scene and state tests;
// the signatures must match their definitions.
void RegisterXSSceneTestClasses();
void RegisterXSStateTestClasses();

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Each engine unit precedes its classes, and the test classes come last: XShapeVersion1, for
  // one, derives from XShape.
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses,
                          &RegisterXXmlUnit, &RegisterXXmlClasses, &RegisterXSUnit, &RegisterXSClasses,
                          &RegisterXSTestClasses, &RegisterXSActionTestClasses,
                          &RegisterXSSceneTestClasses, &RegisterXSStateTestClasses});
  return RUN_ALL_TESTS();
}
