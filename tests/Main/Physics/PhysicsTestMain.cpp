// Starts the engine core once for the physics tests: the land's image node is
// a scene-graph shape, and the bodies and managers are game tasks.
#include <gtest/gtest.h>

#include "Landscape/XLandscapeUnit.h"
#include "Support/EngineTest.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/PhysicsClasses.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"
#include "XS/XSUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXCtrUnit, &RegisterXSUnit, &RegisterXAppUnit,
                          &RegisterXInputUnit, &RegisterXLandscapeUnit, &RegisterVunksVUDUnit, &RegisterXBaseClasses,
                          &RegisterXCtrClasses, &RegisterXSClasses, &RegisterXAppClasses, &RegisterXInputClasses,
                          &RegisterXLandscapeClasses, &RegisterFrameworkClasses, &RegisterDataClasses, &RegisterPhysicsClasses});
  return RUN_ALL_TESTS();
}
