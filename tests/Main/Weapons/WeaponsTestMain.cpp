// Starts the engine core once for the weapon tests: the weapon manager, the held weapon and the
// rounds are game tasks like the managers, creatures and entities of the match they play in,
// the data-file parser and the particle manager are services, the set-up object's records and
// the emitter definitions data containers.
#include <gtest/gtest.h>

#include "Landscape/XLandscapeUnit.h"
#include "Support/EngineTest.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/PhysicsClasses.h"
#include "VunksVUD/Vunks/VunksClasses.h"
#include "VunksVUD/Weapons/WeaponsClasses.h"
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
#include "XSAnim/XSAnimUnit.h"
#include "Xrm/XrmUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXCtrUnit, &RegisterXMathUnit, &RegisterXSUnit,
                          &RegisterXrmUnit, &RegisterXSAnimUnit, &RegisterXSPxUnit, &RegisterXSoundUnit, &RegisterXXmlUnit,
                          &RegisterXAppUnit, &RegisterXInputUnit, &RegisterXLandscapeUnit, &RegisterVunksVUDUnit,
                          &RegisterXBaseClasses, &RegisterXLandscapeClasses,
                          &RegisterXCtrClasses, &RegisterXMathClasses, &RegisterXSClasses, &RegisterXrmClasses, &RegisterXSAnimClasses,
                          &RegisterXSPxClasses, &RegisterXSoundClasses, &RegisterXXmlClasses, &RegisterXAppClasses,
                          &RegisterXInputClasses, &RegisterFrameworkClasses, &RegisterDataClasses, &RegisterPhysicsClasses,
                          &RegisterWorldClasses, &RegisterVunksClasses, &RegisterWeaponsClasses});
  return RUN_ALL_TESTS();
}
