/*
 * Builds an overlay of one box with one picture in it, chosen by the active pad's input method.
 * Initialize pauses the game and requests the dimmer, then makes the named edges ahead of the
 * controls that refer to them by name. CleanUp releases the controls, requests the fade-out, runs
 * the base clean-up and lastly lifts the pause. m_Paused links the two, so CleanUp lifts a pause
 * only if Initialize set one. The back action goes through FrontendMan, which is given as the
 * callback's target.
 */
#include "VunksVUD/Shop/GoldenDonkeyUseScreen.h"

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

ZEL_CLASS_RECORD(GoldenDonkeyUseScreen, "GoldenDonkeyUseScreen", CLSID_GoldenDonkeyUseScreen, &g_VunksVUDUnit, 0);
XEntityClass GoldenDonkeyUseScreen::s_Class(&s_GoldenDonkeyUseScreen_Record, BaseScreen::StaticClass(),
                                            &ZelFactory<GoldenDonkeyUseScreen>);

namespace {

// The box stands in the bin the pause menu's page draws in over a match (28), the picture just
// above it. Bin 26 is the match HUD's weapon-panel label bin, which a match does not show a
// front-end box in.
constexpr uint8_t kBoxLayer = 28, kPictureLayer = 29;
constexpr uint32_t kPictureAlignment = 3;
constexpr uint32_t kBoxStyle = 1;
constexpr uint32_t kDebugColour = 0xFF0000FF;

// Without a gloom manager the request is dropped, and the screen still opens and closes, just
// without dimming.
void RequestFade(int32_t request) {
  if (ScreenGloomMan* gloom = ScreenGloomMan::GetInstance()) gloom->RequestFade(request);
}

}  // namespace

GoldenDonkeyUseScreen::GoldenDonkeyUseScreen() { SetLayoutId(-1); }
GoldenDonkeyUseScreen::~GoldenDonkeyUseScreen() = default;

void GoldenDonkeyUseScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<GoldenDonkeyUseScreen>(CLSID_GoldenDonkeyUseScreen, kName, true);
}

// Every value yields a picture: 2 and 6 both give 331, while 0, 7 or a negative number falls
// through to 210.
int32_t GoldenDonkeyUseScreen::UsageGraphicFor(int32_t inputMethod) {
  if (inputMethod == 1) return kGraphicDPad;
  if (inputMethod >= 2 && inputMethod <= 6) return kGraphicJoypad;
  return kGraphicTouch;
}

// The count is raised before the base runs, so it includes the update in progress. The base's
// return value is dropped and 20 is returned whatever timeMs is.
uint32_t GoldenDonkeyUseScreen::LogicUpdate(uint32_t timeMs) {
  ++m_LogicUpdates;
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

void GoldenDonkeyUseScreen::Initialize() {
  BaseScreen::Initialize();
  // Opened only in a match, whose dimmer darkens the view behind the picture.
  PauseScreen::SetGamePaused(true);
  m_Paused = true;
  RequestFade(ScreenGloomMan::kRequestFadeIn);

  constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal;
  auto edge = [this](const char* name, const char* base, const char* from, const char* to, float fraction,
                     uint32_t axis) {
    // The ids stay in m_Edges for the life of the screen; CleanUp clears them after the base has
    // cleaned up.
    m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, axis));
  };
  edge("PopUpBox_Top", "TOP", "TOP", "BOTTOM", -0.05f, kV);
  edge("PopUpBox_Bottom", "BottomButtonGuideTop", "TOP", "BOTTOM", 0.03f, kV);
  // Insets of 0.15 at the left and right leave the box 0.7 of the distance between LEFT and RIGHT.
  edge("PopUpBox_Left", "LEFT", "LEFT", "RIGHT", 0.15f, kH);
  edge("PopUpBox_Right", "RIGHT", "LEFT", "RIGHT", -0.15f, kH);

  ScreenControlStruct_Box box;
  box.name = "PopUpBox";
  box.screenIndex = kRootIndex;
  box.sceneBin = kBoxLayer;
  box.topEdge = "PopUpBox_Top";
  box.bottomEdge = "PopUpBox_Bottom";
  box.leftEdge = "PopUpBox_Left";
  box.rightEdge = "PopUpBox_Right";
  box.rotationMin = -0.02f;
  box.rotationMax = 0.02f;
  box.introType = 1;
  box.introMinMs = 50;
  box.introMaxMs = 100;
  box.boxStyle = kBoxStyle;
  box.shown = 1;
  box.skew = 0;
  box.borderScale = 0;
  box.skewWidens = 0;
  box.margin = 0;
  box.uprightWhenLarge = 1;
  m_Box = AddControl(&box);

  // Inset from every side of the box by a tenth of its height.
  edge("UsageGraphic_Top", "PopUpBox_Top", "PopUpBox_Top", "PopUpBox_Bottom", -0.1f, kV);
  edge("UsageGraphic_Bottom", "PopUpBox_Bottom", "PopUpBox_Top", "PopUpBox_Bottom", 0.1f, kV);
  // The side margins are also measured from the box's top to its bottom, so all four margins are
  // equal. For a box 800 wide and 400 high each is 40; measured across the width, these two would
  // be 80.
  edge("UsageGraphic_Left", "PopUpBox_Left", "PopUpBox_Top", "PopUpBox_Bottom", 0.1f, kH);
  edge("UsageGraphic_Right", "PopUpBox_Right", "PopUpBox_Top", "PopUpBox_Bottom", -0.1f, kH);

  const CommonGameData* common = CommonGameData::GetInstance();
  // Pad 0 stands in when there is no common game data, so a picture is still chosen.
  const uint32_t pad = common ? common->GetActivePad() : 0;
  const int32_t graphic = UsageGraphicFor(static_cast<int32_t>(CommonGameData::GetInputMethod(pad)));
  ScreenControlStruct_StaticGraphic picture;
  picture.name = "UsageGraphic";
  picture.screenIndex = kRootIndex;
  picture.sceneBin = kPictureLayer;
  // The record holds a pointer to the local id, so that local must stay alive through the
  // AddControl call.
  picture.graphicIds = &graphic;
  picture.graphicCount = 1;
  picture.alignment = kPictureAlignment;
  picture.rotation = 0;
  picture.shown = 1;
  picture.rotationMin = picture.rotationMax = 0;
  picture.topEdge = "UsageGraphic_Top";
  picture.bottomEdge = "UsageGraphic_Bottom";
  picture.leftEdge = "UsageGraphic_Left";
  picture.rightEdge = "UsageGraphic_Right";
  m_Picture = AddControl(&picture);
  for (const char* name : {"UsageGraphic_Top", "UsageGraphic_Bottom", "UsageGraphic_Left", "UsageGraphic_Right"})
    ScreenEdgeManager::SetEdgeDebugColour(ScreenEdgeManager::FindEdge(name), kDebugColour);

  if (FrontendMan* man = FrontendMan::GetInstance())
    SetBackCallback(GenericCallback::ZeroParam<FrontendMan>::Make(&FrontendMan::CloseGoldenDonkeyUseScreen, man));
  GetNavigation().AddEntry("BackButton");
  GetNavigation().SetSelected("BackButton");
}

void GoldenDonkeyUseScreen::CleanUp() {
  m_Box.Reset();
  m_Picture.Reset();
  RequestFade(ScreenGloomMan::kRequestFadeOut);
  BaseScreen::CleanUp();
  m_Edges.clear();
  // The match runs on only after the screen has gone.
  if (m_Paused) PauseScreen::SetGamePaused(false);
  // Cleared so that a second CleanUp does not resume a game that something else has paused since.
  m_Paused = false;
}
