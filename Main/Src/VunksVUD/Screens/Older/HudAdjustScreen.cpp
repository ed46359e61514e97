/*
 * Puts a transparent one-row box over the HUD, shows the movement controls and keeps the raw input
 * translator in its adjust mode until the row is chosen or the screen is torn down. Initialize
 * takes the nested pause and sets m_Adjusting. EndAdjustment, called from both OnFinish and
 * CleanUp, undoes the HUD and input changes once, while the pause is released in CleanUp alone.
 */
#include "VunksVUD/Screens/Older/HudAdjustScreen.h"

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Screens/Older/OlderTextMenus.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Ui/ScrolledMenu.h"

ZEL_CLASS_RECORD(HudAdjustScreen, "HudAdjustScreen", CLSID_HudAdjustScreen, &g_VunksVUDUnit, 0);
XEntityClass HudAdjustScreen::s_Class(&s_HudAdjustScreen_Record, BaseScreen::StaticClass(),
                                      &ZelFactory<HudAdjustScreen>);

namespace {
// Does nothing when there is no translator, so the callers need no check of their own.
void SetAdjustMode(int32_t mode) {
  if (RawInputTranslator* input = RawInputTranslator::GetInstance()) input->SetHudAdjustMode(mode);
}
}  // namespace

HudAdjustScreen::HudAdjustScreen() = default;

HudAdjustScreen::~HudAdjustScreen() = default;

void HudAdjustScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<HudAdjustScreen>(CLSID_HudAdjustScreen, "HudAdjustScreen", true);
}

void HudAdjustScreen::CollectTextKeys(std::vector<std::string>& keys) { keys.emplace_back(kFinishKey); }

void HudAdjustScreen::Initialize() {
  BaseScreen::Initialize();
  PauseScreen::SetGamePaused(true);
  // A bare, fully transparent box: the HUD behind it is what the player works on.
  m_Box = AddOlderMenuBox(*this, kBoxName, kBoxSize, kBoxSize, LegacyColour(0, 0, 0, 0), false);
  ScrolledMenu* menu = m_Box ? m_Box->GetMenu() : nullptr;
  if (m_Box) {
    m_Box->SetSecondColour(LegacyColour(0, 0, 0, 0));
    m_Box->SetBorderColour(LegacyColour(0, 0, 0, 0));
  }
  if (menu)
    menu->AddTextItem(kFinishItem, kFinishKey,
                      GenericCallback::ZeroParam<HudAdjustScreen>::Make(&HudAdjustScreen::OnFinish, this),
                      kItemHeight);
  // Return chooses the one row, as a click does.
  if (menu) {
    GetNavigation().AddEntry(kFinishItem);
    GetNavigation().SetSelected(kFinishItem);
  }
  SetActiveMenu(menu);
  // Without a HUD nothing is shown, but the adjust mode below is still switched on and later
  // switched off again.
  if (HudMan* hud = HudMan::GetInstance()) {
    for (uint32_t element : kElements) hud->ShowElement(element);
    hud->SetMoveControlsShown(CommonGameData::InputMethodShowsHudButtons(), CommonGameData::InputMethodShowsHudDpad());
  }
  SetAdjustMode(1);
  m_Adjusting = true;
}

uint32_t HudAdjustScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

uint32_t HudAdjustScreen::GraphicUpdate(uint32_t timeMs) {
  BaseScreen::GraphicUpdate(timeMs);
  return 0;
}

void HudAdjustScreen::EndAdjustment() {
  // Choosing the finish row gets here through OnFinish, and CleanUp calls again later. The flag
  // makes the second call return at once, so it cannot hide HUD elements that were shown again in
  // between.
  if (!m_Adjusting) return;
  m_Adjusting = false;
  if (HudMan* hud = HudMan::GetInstance()) {
    for (uint32_t element : kElements) hud->HideElement(element);
    hud->SetMoveControlsShown(false, false);
  }
  SetAdjustMode(0);
}

void HudAdjustScreen::OnFinish() {
  EndAdjustment();
  ReturnToPreviousScreen();
}

void HudAdjustScreen::CleanUp() {
  // Gives back the pause taken in Initialize. OnFinish leaves the pause alone, so the two calls
  // stay paired.
  PauseScreen::SetGamePaused(false);
  // Gone without the finish row: the adjustment ends here all the same.
  EndAdjustment();
  m_Box = nullptr;
  BaseScreen::CleanUp();
}
