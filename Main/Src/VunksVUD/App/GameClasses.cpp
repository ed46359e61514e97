/*
 * Gathers the program's class registrations into two lists that run from top to bottom.
 * RegisterAllClasses goes through the engine units and ends by calling RegisterGameClasses, which
 * adds the game's own classes, partly one by one and mostly through one function per subsystem. No
 * state is kept here; the class objects themselves belong to the units and classes that define
 * them.
 */
#include "VunksVUD/App/GameClasses.h"

#include "VunksVUD/AI/AIClasses.h"
#include "VunksVUD/App/GameLogic.h"
#include "VunksVUD/Physics/PhysicsClasses.h"
#include "VunksVUD/Screens/Results/ResultsClasses.h"
#include "VunksVUD/Screens/ScreenClasses.h"
#include "VunksVUD/Screens/SetupScreens/SetupScreensClasses.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorClasses.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"

#include "Landscape/LandscapeClasses.h"
#include "Landscape/XLandscapeUnit.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/SaveGameUI.h"
#include "VunksVUD/App/StartUp.h"
#include "VunksVUD/Async/AsyncClasses.h"
#include "VunksVUD/Cards/CardsClasses.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/PendingClasses.h"
#include "VunksVUD/Hud/HudClasses.h"
#include "VunksVUD/Network/NetworkClasses.h"
#include "VunksVUD/Online/OnlineClasses.h"
#include "VunksVUD/TurnLogic/TurnLogicClasses.h"
#include "VunksVUD/Vunks/VunksClasses.h"
#include "VunksVUD/Weapons/WeaponsClasses.h"
#include "VunksVUD/World/WorldClasses.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XRender/XRenderUnit.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSOGL/XSOglUnit.h"
#include "XSPx/XSPxUnit.h"
#include "XSound/XSoundUnit.h"
#include "XXml/XXmlUnit.h"
#include "XZip/XZipUnit.h"
#include "Xrm/XrmUnit.h"
#include "ZelHelp/ZelHelpUnit.h"

// This call already includes the game's classes, so a start-up that uses it must not call
// RegisterGameClasses as well, or they would be queued twice.
void RegisterAllClasses() {
  RegisterXAppClasses();      // tasks and services
  RegisterXBaseClasses();     // streams, storages, converters, ZelClass
  RegisterXMathClasses();     // value types
  RegisterXCtrClasses();      // containers and actions
  RegisterXInputClasses();    // input devices
  RegisterZelHelpClasses();   // application bases
  RegisterXRenderClasses();   // render managers and cameras
  RegisterXrmClasses();       // resource managers
  RegisterXSClasses();        // scene graph
  RegisterXSAnimClasses();    // animation
  RegisterXSoundClasses();    // sound
  RegisterXXmlClasses();      // XML archive reader
  RegisterXZipClasses();      // zip archive
  RegisterXSPxClasses();      // particles
  RegisterXSOglClasses();     // OpenGL
  RegisterXLandscapeClasses();  // landscape images
  RegisterGameClasses();
}

void RegisterGameClasses() {
  // A class registered singly passes its static class object straight to ZelRegisterClass; the
  // others are reached through their subsystem's function. A new class that is to be created by id
  // needs one or the other.
  ZelRegisterClass(StartUp::StaticClass());
  RegisterFrameworkClasses();
  ZelRegisterClass(SaveGameUI::StaticClass());
  RegisterSaveServiceClasses();
  // GameFlow's class object carries its class id record, its base class BaseManager and its
  // factory. GameFlow in turn creates children such as GameLogic, PlayerMan and FrontendMan by
  // class id, so their registrations have to be in place before it builds the front end or a
  // match.
  ZelRegisterClass(GameFlow::StaticClass());
  ZelRegisterClass(GameLogic::StaticClass());
  RegisterPhysicsClasses();
  RegisterScreenEdgeClasses();
  RegisterFrontEndClasses();
  RegisterScreenClasses();
  RegisterTeamEditorClasses();
  RegisterResultsScreenClasses();
  RegisterSetupScreenClasses();
  RegisterDataClasses();
  RegisterOnlineClasses();
  // Not the same function as RegisterXLandscapeClasses, which RegisterAllClasses has called
  // before; neither call replaces the other.
  RegisterLandscapeClasses();
  RegisterWeaponsClasses();
  RegisterWorldClasses();
  RegisterVunksClasses();
  RegisterTurnLogicClasses();
  RegisterAIClasses();
  RegisterCardsClasses();
  RegisterHudClasses();
  RegisterNetworkClasses();
  RegisterAsyncClasses();
  RegisterPendingClasses();
}
