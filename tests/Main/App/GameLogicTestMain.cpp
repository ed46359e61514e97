// Starts the engine core once for the game-logic tests: the land's image node is a scene-graph
// shape, and the bodies, managers and the game logic are game tasks.
#include <gtest/gtest.h>

#include "GameLogicProbes.h"
#include "Landscape/XLandscapeUnit.h"
#include "Support/EngineTest.h"
#include "VunksVUD/App/GameLogic.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/PhysicsClasses.h"
#include "VunksVUD/Screens/ScreenClasses.h"
#include "VunksVUD/Screens/SetupScreens/SetupScreensClasses.h"
#include "VunksVUD/TurnLogic/Player.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/World/Camera.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"
#include "XS/XSUnit.h"

namespace {
// The game logic, the players of the test's player manager, the camera its camera manager
// makes and the screens its front end creates.
void RegisterGameLogic() {
  ZelRegisterClass(GameLogic::StaticClass());
  ZelRegisterClass(Player::StaticClass());
  ZelRegisterClass(Camera::StaticClass());
  RegisterFrontEndClasses();
  RegisterScreenClasses();
  RegisterSetupScreenClasses();
}
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXCtrUnit, &RegisterXSUnit, &RegisterXAppUnit,
                          &RegisterXInputUnit, &RegisterXLandscapeUnit, &RegisterVunksVUDUnit, &RegisterXBaseClasses,
                          &RegisterXCtrClasses, &RegisterXSClasses, &RegisterXAppClasses, &RegisterXInputClasses,
                          &RegisterXLandscapeClasses, &RegisterFrameworkClasses, &RegisterDataClasses,
                          &RegisterPhysicsClasses, &RegisterGameLogic, &RegisterGameLogicProbes});
  return RUN_ALL_TESTS();
}
