// Starts the engine core once for the turn logic tests: the turn machine, teams, players,
// statistics and target markers with the creatures, their managers, meshes, effects and
// sounds are game tasks, the land's image node a scene-graph shape, the set-up
// object's records data containers and the data-file parser a service.
#include <gtest/gtest.h>

#include "Landscape/XLandscapeUnit.h"
#include "Support/EngineTest.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/PhysicsClasses.h"
#include "VunksVUD/TurnLogic/TurnLogicClasses.h"
#include "VunksVUD/Vunks/VunksClasses.h"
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
                          &RegisterXAppUnit, &RegisterXInputUnit, &RegisterXLandscapeUnit, &RegisterVunksVUDUnit,
                          &RegisterXBaseClasses, &RegisterXCtrClasses, &RegisterXMathClasses, &RegisterXSClasses,
                          &RegisterXrmClasses, &RegisterXSPxClasses, &RegisterXSoundClasses, &RegisterXXmlClasses,
                          &RegisterXAppClasses, &RegisterXInputClasses, &RegisterXLandscapeClasses,
                          &RegisterFrameworkClasses, &RegisterDataClasses, &RegisterPhysicsClasses,
                          &RegisterWorldClasses, &RegisterVunksClasses, &RegisterTurnLogicClasses});
  return RUN_ALL_TESTS();
}
