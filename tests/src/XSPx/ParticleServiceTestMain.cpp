// Starts the engine core once for the particle service's tests.
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSPx/XSPxUnit.h"
#include "Xrm/XrmUnit.h"

// Registers the engine's units and classes and then runs the tests linked into this program. Each
// unit is listed ahead of its own classes, and the engine must be started before RUN_ALL_TESTS
// because the tests create engine objects.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses,
                          &RegisterXSUnit, &RegisterXSClasses, &RegisterXrmUnit, &RegisterXSAnimUnit,
                          &RegisterXrmClasses, &RegisterXSAnimClasses, &RegisterXAppUnit, &RegisterXAppClasses,
                          &RegisterXSPxUnit, &RegisterXSPxClasses});
  return RUN_ALL_TESTS();
}
