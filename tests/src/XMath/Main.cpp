// The math tests run with the engine started, so the unit's auto-init entries (the
// inverse-square-root table) have run.
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "XBase/XBaseUnit.h"
#include "XMath/XMathUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXMathUnit,
                          &RegisterXMathClasses});
  return RUN_ALL_TESTS();
}
