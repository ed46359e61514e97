// Starts the engine core once for the render manager's tests: the scene graph, the resource
// management, the OpenGL layer and the render managers.
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XRender/XRenderUnit.h"
#include "XS/XSUnit.h"
#include "XSOGL/XSOglUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "Xrm/XrmUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses,
                          &RegisterXSUnit, &RegisterXSClasses, &RegisterXrmUnit, &RegisterXSAnimUnit, &RegisterXrmClasses, &RegisterXSAnimClasses,
                          &RegisterXSOglUnit, &RegisterXSOglClasses, &RegisterXRenderUnit,
                          &RegisterXRenderClasses});
  return RUN_ALL_TESTS();
}
