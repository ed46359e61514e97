// Starts the engine core once for the world tests: the entities are game tasks, the particle
// manager a service, the emitter definitions and mesh graphs data containers, and the
// archives their readers.
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/World/WorldClasses.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XSUnit.h"
#include "XSPx/XSPxUnit.h"
#include "XSound/XSoundUnit.h"
#include "XXml/XXmlUnit.h"
#include "Xrm/XrmUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXCtrUnit, &RegisterXMathUnit, &RegisterXSUnit,
                          &RegisterXrmUnit, &RegisterXSPxUnit, &RegisterXSoundUnit, &RegisterXXmlUnit,
                          &RegisterXAppUnit, &RegisterXInputUnit, &RegisterVunksVUDUnit, &RegisterXBaseClasses,
                          &RegisterXCtrClasses, &RegisterXMathClasses, &RegisterXSClasses, &RegisterXrmClasses,
                          &RegisterXSPxClasses, &RegisterXSoundClasses, &RegisterXXmlClasses, &RegisterXAppClasses,
                          &RegisterXInputClasses, &RegisterFrameworkClasses, &RegisterWorldClasses});
  return RUN_ALL_TESTS();
}
