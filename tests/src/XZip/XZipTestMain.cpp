// The zip tests run with the engine started: archives find their manager through the object
// manager, and the unit's log writers exist.
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "XBase/XBaseUnit.h"
#include "XZip/XZipUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXZipUnit,
                          &RegisterXZipClasses});
  return RUN_ALL_TESTS();
}
