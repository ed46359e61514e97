// Starts the engine core once for the world tests: the entities and managers are game tasks
// (with the creatures, weapons and rounds of the explosion tests' match), the particle manager
// and the data-file parser services, the emitter definitions, mesh graphs and set-up records
// data containers, the archives their readers, and the landscape manager's land image a
// scene-graph shape.
#include <gtest/gtest.h>

#include "Landscape/XLandscapeUnit.h"
#include "Support/EngineTest.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Hud/HudClasses.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/PhysicsClasses.h"
#include "VunksVUD/TurnLogic/TurnLogicClasses.h"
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
                          &RegisterWorldClasses, &RegisterVunksClasses, &RegisterWeaponsClasses,
                          &RegisterTurnLogicClasses, &RegisterHudClasses});
  return RUN_ALL_TESTS();
}
