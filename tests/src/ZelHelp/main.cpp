// Starts the engine core once for the whole test program, with the engine units the
// application bases start (and the scene graph's classes, among them the camera).
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "Support/EngineTest.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XInput/XInputUnit.h"
#include "XRender/XRenderIds.h"
#include "XRender/XRenderUnit.h"
#include "XS/XSUnit.h"
#include "XSOGL/XSOglUnit.h"
#include "XSound/XSoundUnit.h"
#include "XZip/XZipUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "Xrm/XrmUnit.h"
#include "ZelHelp/Zel3dAppBase.h"
#include "ZelHelp/ZelHelpUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXAppUnit, &RegisterZelHelpUnit, &RegisterXSOglUnit,
                          &RegisterXRenderUnit, &RegisterXrmUnit, &RegisterXSAnimUnit, &RegisterXSoundUnit, &RegisterXZipUnit, &RegisterXInputUnit,
                          &RegisterXBaseClasses, &RegisterXAppClasses, &RegisterZelHelpClasses,
                          &RegisterXSOglClasses, &RegisterXRenderClasses, &RegisterXSClasses, &RegisterXrmClasses, &RegisterXSAnimClasses,
                          &RegisterXInputClasses, &RegisterXZipClasses, &RegisterProbeClasses});
  // The recording render manager, whose calls the tests read.
  ZelHelp::Zel3dAppBase::SetRenderManagerClass(CLSID_XRecordingRenderManager);
  return RUN_ALL_TESTS();
}
