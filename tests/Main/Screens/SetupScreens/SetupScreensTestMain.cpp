// Starts the engine once with the classes of a match (as the world tests start it), the front
// end's, the screens' and the team editor's classes, and the front end's callback pool.
#include <gtest/gtest.h>

#include "Landscape/XLandscapeUnit.h"
#include "Support/EngineTest.h"
#include "VunksVUD/Cards/CardsClasses.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/HudClasses.h"
#include "VunksVUD/Physics/PhysicsClasses.h"
#include "VunksVUD/Screens/ScreenClasses.h"
#include "VunksVUD/Screens/SetupScreens/SetupScreensClasses.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorClasses.h"
#include "VunksVUD/TurnLogic/TurnLogicClasses.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Vunks/VunksClasses.h"
#include "VunksVUD/Weapons/WeaponsClasses.h"
#include "VunksVUD/World/WorldClasses.h"
#include "XApp/XAppUnit.h"
#include "XApp/Message.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSPx/XSPxUnit.h"
#include "XSound/XSoundUnit.h"
#include "XXml/XXmlUnit.h"
#include "Xrm/XrmUnit.h"

// Runs all the cases in one process on one started engine, so whatever a case changes globally has
// to be undone by its own fixture.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The list names the units first and the class registrations after them. Classes made by id,
  // such as the pool below and the managers in the fixture, depend on their registration here.
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXCtrUnit, &RegisterXMathUnit, &RegisterXSUnit,
                          &RegisterXrmUnit, &RegisterXSAnimUnit, &RegisterXSPxUnit, &RegisterXSoundUnit, &RegisterXXmlUnit,
                          &RegisterXAppUnit, &RegisterXInputUnit, &RegisterXLandscapeUnit, &RegisterVunksVUDUnit,
                          &RegisterXBaseClasses, &RegisterXLandscapeClasses, &RegisterXCtrClasses, &RegisterXMathClasses,
                          &RegisterXSClasses, &RegisterXrmClasses, &RegisterXSAnimClasses, &RegisterXSPxClasses,
                          &RegisterXSoundClasses, &RegisterXXmlClasses, &RegisterXAppClasses, &RegisterXInputClasses,
                          &RegisterFrameworkClasses, &RegisterDataClasses, &RegisterPhysicsClasses,
                          &RegisterWorldClasses, &RegisterVunksClasses, &RegisterWeaponsClasses,
                          &RegisterTurnLogicClasses, &RegisterFrontEndClasses, &RegisterHudClasses,
                          &RegisterScreenClasses, &RegisterSetupScreenClasses, &RegisterTeamEditorClasses,
                          &RegisterCardsClasses});
  // Setup reaches this pool through CallbackPool::GetInstance(), so it has to exist before the
  // first case and last beyond the final one.
  ZelPtr<CallbackPool> pool = CreateByClassId<CallbackPool>(CLSID_CallbackPool);
  TaskBirthMessage birth(1);
  // No task tree holds the pool here, so its birth message is delivered by hand. If the pool is
  // missing or answers with anything but 0, the program ends with 1 before running a test.
  if (!pool || pool->HandleMessage(&birth) != 0) return 1;
  const int result = RUN_ALL_TESTS();
  // The result is kept aside so that the pool can be released before main returns, not during
  // static destruction.
  pool.Reset();
  return result;
}
