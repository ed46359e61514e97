/*
 * Builds a menu from one table, kRows, that ties a text key and an icon to the member function a
 * press calls. Initialize makes the right panel, adds the rows to it and links the controls last;
 * CollectTextKeys walks the same table, so the reported keys match the rows. A press takes one of
 * two paths: through SelectLocalGame to FrontendMan, or by filling CommonGameData and then
 * requesting a game-flow transition.
 */
#include "VunksVUD/Screens/Q7_PlayScreen.h"

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/JovAdServerClient.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/UiHooks.h"

ZEL_CLASS_RECORD(Q7_PlayScreen, "Q7_PlayScreen", CLSID_Q7_PlayScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_PlayScreen::s_Class(&s_Q7_PlayScreen_Record, Q7_GenericScreen::StaticClass(),
                                    &ZelFactory<Q7_PlayScreen>);

namespace {

constexpr uint32_t kGameFlowStartGame = 2;
// Style index 1: box style 6.
constexpr uint32_t kRowStyle = 1;

struct Row {
  const char* text;
  int32_t icon;  // kGraphicID_CampaignIcon, _WeaponBoxIcon, _PracticeIcon, _BodycountIcon, _PassnplayIcon
  void (Q7_PlayScreen::*press)();
};
// Rows are added in this order. A new one needs its press method in the class, but no change to
// Initialize or CollectTextKeys.
constexpr Row kRows[] = {
    {"Menu.Option.Campaign", 268, &Q7_PlayScreen::OnCampaign},
    {"Menu.Option.Practice", 269, &Q7_PlayScreen::OnPractice},
    {"FEText.FiringRange", 335, &Q7_PlayScreen::OnFiringRange},
    {"Menu.Option.BodyCount", 267, &Q7_PlayScreen::OnBodyCount},
    {"Menu.Option.Hotseat", 270, &Q7_PlayScreen::OnHotseat},
};

void SelectLocalGame(uint32_t selection) {
  if (FrontendMan* man = FrontendMan::GetInstance()) man->SelectLocalGame(selection);
}

}  // namespace

void Q7_PlayScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_PlayScreen>(CLSID_Q7_PlayScreen, "Q7_PlayScreen", true);
}

uint32_t Q7_PlayScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericScreen::LogicUpdate(timeMs);
  return 20;
}

void Q7_PlayScreen::Initialize() {
  Q7_GenericScreen::Initialize();
  CreateTitle(false, 1);
  SetTitleText("Menu.Title.Local", true);
  CreateRightPanel(false, 0, true, 0.135f, 0.5f);
  for (const Row& row : kRows)
    AddIconTextOption(row.text, row.icon, kRowStyle, GenericCallback::ZeroParam<Q7_PlayScreen>::Make(row.press, this),
                      true);
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
  SetupNavigation();
}

void Q7_PlayScreen::CleanUp() { Q7_GenericScreen::CleanUp(); }

void Q7_PlayScreen::SetupNavigation() {
  ControlNavigationMap& nav = GetNavigation();
  for (const char* name : {"NotificationButton", "GnrcScrnRightPanel", "GnrcScrnPanelSlider", "BackButton"})
    nav.AddEntry(name);
  // Letters and targets pair up in order: D leads to BackButton and R to GnrcScrnRightPanel.
  nav.SetLinks("NotificationButton", "DR", "BackButton", "GnrcScrnRightPanel");
  nav.SetLinks("GnrcScrnRightPanel", "DLR", "BackButton", "NotificationButton", "GnrcScrnPanelSlider");
  nav.SetLinks("GnrcScrnPanelSlider", "L", "GnrcScrnRightPanel");
  nav.SetLinks("BackButton", "UR", "NotificationButton", "GnrcScrnRightPanel");
  nav.SetSelected("GnrcScrnRightPanel");
}

void Q7_PlayScreen::CollectTextKeys(std::vector<std::string>& keys) {
  keys.push_back("Menu.Title.Local");
  for (const Row& row : kRows) keys.push_back(row.text);
}

void Q7_PlayScreen::OnCampaign() { SelectLocalGame(FrontendMan::kSelectCampaign); }

void Q7_PlayScreen::OnPractice() {
  // Set up before the transition is requested, as the request itself says only that a game starts,
  // not which one.
  if (CommonGameData* data = CommonGameData::GetInstance()) data->SetupQuickGame(kPracticeLevel, kPracticeScheme);
  GetUiHooks().requestGameFlowTransition(kGameFlowStartGame);
}

void Q7_PlayScreen::OnFiringRange() {
  if (CommonGameData* data = CommonGameData::GetInstance()) data->SetUpFireingRangeGame(0);
  GetUiHooks().requestGameFlowTransition(kGameFlowStartGame);
}

void Q7_PlayScreen::OnBodyCount() { SelectLocalGame(FrontendMan::kSelectSurvival); }

void Q7_PlayScreen::OnHotseat() {
  // Set before the selection, so that the location is already in place when FrontendMan takes
  // over.
  JovAdServerClient::GetInstance()->SetRequestLocation(JovAdServerClient::kLocationPassAndPlay);
  SelectLocalGame(FrontendMan::kSelectPassAndPlay);
}
