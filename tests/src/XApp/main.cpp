// Starts the engine core once for the whole test program.
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XInput/XInputUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXAppUnit,
                          &RegisterXAppClasses, &RegisterXInputUnit, &RegisterXInputClasses});
  return RUN_ALL_TESTS();
}
