// Starts the engine core once for the whole test program (the device manager creates its
// devices by class id).
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "XBase/XBaseUnit.h"
#include "XInput/XInputUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXInputUnit, &RegisterXInputClasses});
  return RUN_ALL_TESTS();
}
