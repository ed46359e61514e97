// Starts the engine core once for the particle tests: the units the emitters and their
// archives stand on, the task classes the service is one of, and the particle unit itself.
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSPx/XSPxUnit.h"
#include "XXml/XXmlUnit.h"
#include "Xrm/XrmUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses,
                          &RegisterXXmlUnit, &RegisterXXmlClasses, &RegisterXSUnit, &RegisterXSClasses,
                          &RegisterXrmUnit, &RegisterXSAnimUnit, &RegisterXrmClasses, &RegisterXSAnimClasses,
                          &RegisterXAppUnit, &RegisterXAppClasses, &RegisterXSPxUnit, &RegisterXSPxClasses});
  return RUN_ALL_TESTS();
}
