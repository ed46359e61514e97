// Starts the engine core once for the container tests.
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "ActionTestClasses.h"
#include "XCtrTestClasses.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Runs after InitGoogleTest has taken its own flags out of argv and before any test, so one
  // started engine serves the whole run.
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit,
                          &RegisterXCtrClasses, &RegisterXCtrTestClasses, &RegisterActionTestClasses});
  return RUN_ALL_TESTS();
}
