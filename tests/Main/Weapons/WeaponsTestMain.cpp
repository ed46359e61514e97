// Starts the engine core once for the weapon tests: the data-file parser is a service of the
// engine task tree.
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXCtrUnit, &RegisterXAppUnit, &RegisterXInputUnit,
                          &RegisterVunksVUDUnit, &RegisterXBaseClasses, &RegisterXCtrClasses, &RegisterXAppClasses,
                          &RegisterXInputClasses, &RegisterFrameworkClasses});
  return RUN_ALL_TESTS();
}
