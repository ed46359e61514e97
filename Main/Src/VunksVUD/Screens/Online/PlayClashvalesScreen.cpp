/*
 * Builds the menu's rows once, in Initialize, and afterwards only keeps the history row's enabled
 * state up to date. Whether the two rows for running and finished games exist is decided at that
 * moment from the web layer. If a match is running, Initialize only notes it in m_OpenGamesAtOnce,
 * and the first LogicUpdate pushes the games screen.
 */
#include "VunksVUD/Screens/Online/PlayClashvalesScreen.h"

#include <cstdio>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Online/ClashvalesEditTeamScreen.h"
#include "VunksVUD/Screens/Online/ClashvalesHistoryScreen.h"
#include "VunksVUD/Screens/Online/LeaderboardsScreen.h"
#include "VunksVUD/Screens/Online/FindFriendlyGameScreen.h"
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/TextMenuItem.h"

ZEL_CLASS_RECORD(PlayClashvalesScreen, "PlayClashvalesScreen", CLSID_PlayClashvalesScreen, &g_VunksVUDUnit, 0);
XEntityClass PlayClashvalesScreen::s_Class(&s_PlayClashvalesScreen_Record, BaseScreen::StaticClass(),
                                           &ZelFactory<PlayClashvalesScreen>);

namespace {
using Self = PlayClashvalesScreen;
constexpr float kItemHeight = 25;
// These keys serve both the rows in Initialize and CollectTextKeys, so the key of a new row has to
// be added in both places.
constexpr const char* kGamesKey = "FEText.ClashvaleGames";
constexpr const char* kHistoryKey = "FEText.ClashvaleHistory";
constexpr const char* kFriendlyKey = "FEText.FindFriendlyGame";
constexpr const char* kTrainingKey = "FEText.TrainingGroundGame";
constexpr const char* kLeaderboardsKey = "LeaderboardsScreen";  // the key as it stands

ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* screen) { return GenericCallback::ZeroParam<Self>::Make(fn, screen); }

// Going through the name and class id means that this menu stays on screen when the games screen
// cannot be made.
void PushGamesScreen() { OnlineScreenParts::PushScreenIfBuilt("Q7_AsyncScreen", CLSID_Q7_AsyncScreen); }
}  // namespace

void PlayClashvalesScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<PlayClashvalesScreen>(CLSID_PlayClashvalesScreen, kName, true);
}

void PlayClashvalesScreen::ShowEditTeam() { ClashvalesEditTeamScreen::ScreenStackPush(); }

// Lists the keys of all rows, including the two that Initialize may leave out, so the result does
// not depend on the state of the web layer.
void PlayClashvalesScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kGamesKey, kHistoryKey, kFriendlyKey, kTrainingKey, kLeaderboardsKey}) keys.emplace_back(key);
}

void PlayClashvalesScreen::Initialize() {
  BaseScreen::Initialize();
  m_Box = OnlineScreenParts::AddMenuBox(*this, kBoxName, XVector3{0, 32, 0}, 500, 200, OnlineScreenParts::kMenuBlue);
  const ServerMan* server = ServerMan::GetInstance();
  // Read once for the life of the menu: a later change neither adds nor removes rows. Without a
  // web layer the games count as available.
  m_GamesAvailable = server ? server->AreOnlineGamesAvailable() : true;
  // If the box or its menu could not be made, the screen has no rows but still gets its back
  // handler below.
  if (ScrolledMenu* menu = m_Box ? m_Box->GetMenu() : nullptr) {
    // Blank items space the rows. With all five entries the heights add up to 7 + 5 x 25 + 4 x 8 =
    // 164, within the box's 200; without the two game rows they come to 106.
    menu->AddBlankItem("Pad", 7);
    if (m_GamesAvailable) {
      menu->AddTextItem("Clashvale", kGamesKey, On(&Self::OnGames, this), kItemHeight);
      menu->AddBlankItem("Pad", 8);
      // Kept so that LogicUpdate can enable or disable the row; it stays null when the row is not
      // made.
      m_History = menu->AddTextItem("History", kHistoryKey, On(&Self::OnHistory, this), kItemHeight);
    }
    menu->AddBlankItem("Pad", 8);
    menu->AddTextItem("FindFriendly", kFriendlyKey, On(&Self::OnFindFriendly, this), kItemHeight);
    menu->AddBlankItem("Pad", 8);
    menu->AddTextItem("TrainingGround", kTrainingKey, On(&Self::OnTrainingGround, this), kItemHeight);
    menu->AddBlankItem("Pad", 8);
    menu->AddTextItem("Leaderboards", kLeaderboardsKey, On(&Self::OnLeaderboards, this), kItemHeight);
  }
  // The push replaces this screen, so it waits for the first update, when the screen is whole.
  m_OpenGamesAtOnce = IsAsyncMatchRunning();
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
}

uint32_t PlayClashvalesScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  if (m_OpenGamesAtOnce) {
    // Cleared before the push, because no member may be touched after it, and so that the push
    // happens only once for each Initialize.
    m_OpenGamesAtOnce = false;
    PushGamesScreen();  // this screen may be gone now
    return 20;
  }
  // The history can become available while the menu is open, so label and value both follow it on
  // every update. Without a web layer it counts as available.
  if (m_GamesAvailable && m_History) {
    const ServerMan* server = ServerMan::GetInstance();
    const bool available = server ? server->IsGameHistoryAvailable() : true;
    m_History->SetLabelEnabled(available);
    m_History->SetValueEnabled(available);
  }
  return 20;
}

void PlayClashvalesScreen::OnGames() { PushGamesScreen(); }

void PlayClashvalesScreen::OnHistory() {
  ClashvalesHistoryScreen::ScreenStackPush();
}

void PlayClashvalesScreen::OnFindFriendly() { FindFriendlyGameScreen::ScreenStackPush(); }

void PlayClashvalesScreen::OnTrainingGround() {
  std::printf("TrainingGroundGameButton");
  std::fflush(stdout);
}

void PlayClashvalesScreen::OnLeaderboards() {
  LeaderboardsScreen::ScreenStackPush();
}
