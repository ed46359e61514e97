// The front-end manager's ways into the menus: the screens the front end opens on (from the
// return screen the last match left behind), the next campaign mission started straight from
// the front end, the reward for finishing the campaign, the single-player choice with its
// create-a-team prompt, and the shortcuts the menus bind to their buttons.
#include <cstdint>
#include <memory>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"
#include "XS/XCamera.h"

namespace {

constexpr const char* kCampaignCompleteKey = "CampaignComplete";
// "CampaignComplete": 0 until the campaign is finished, 1 once it is (the match statistics
// write it), 2 once the reward has been given.
constexpr uint32_t kCampaignFinished = 1;
constexpr uint32_t kCampaignRewarded = 2;
constexpr const char* kHiddenSchemeFile = "FullVunkage.sch";
constexpr const char* kHiddenSchemeNameKey = "FEText.FullVunkageScheme";

// The game flow's transition that starts the game.
constexpr uint32_t kTransitionStartGame = 2;
// The set-up's CurrentChallenge below this is a tutorial (0 and 1 lead to tutorials 1 and 2);
// from it on, challenge c is followed by campaign mission c - 2.
constexpr uint32_t kLastTutorialBefore = 2;

bool g_TeamCreationRequested = false;

void LogUsage(const char* category, const char* action, const char* label) {
  if (Analytics* analytics = Analytics::GetInstance()) analytics->LogEventDetails(category, action, label, true);
}

}  // namespace

// ---- The team-settings screen's request ---------------------------------------------------------

void RequestTeamCreation() { g_TeamCreationRequested = true; }

bool TakeTeamCreationRequest() {
  const bool requested = g_TeamCreationRequested;
  g_TeamCreationRequested = false;
  return requested;
}

bool IsTeamCreationRequested() { return g_TeamCreationRequested; }

// ---- Opening the front end -------------------------------------------------------------------

void FrontendMan::PushAndShowScreen(const char* name, const _ZELGUID& clsid) {
  PushScreenStack(new ScreenStack(name, clsid));
  ShowTopScreen();
}

bool FrontendMan::PushAndShowScreenIfBuilt(const char* name, const _ZELGUID& clsid) {
  return PushAndShowEntryIfBuilt(new ScreenStack(name, clsid));
}

bool FrontendMan::PushAndShowEntryIfBuilt(ScreenStack* entry) {
  std::unique_ptr<ScreenStack> held(entry);
  if (!held) return false;
  const ZelClass* cls = Zelmo::GetInstance() ? Zelmo::GetInstance()->FindClass(held->GetClassId()) : nullptr;
  if (!cls || !cls->IsKindOf(BaseScreen::StaticClass()) || !cls->GetFactory()) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "%s: the screen is not built: not shown\n", held->GetName().c_str());
    return false;
  }
  PushScreenStack(held.release());
  ShowTopScreen();
  return true;
}

namespace {

// The advert screen, when the advert client has one due.
void CheckAdvert(FrontendMan& man) {
  if (GetUiHooks().isAdvertDue()) man.PushAndShowScreen("JovAdScreen", CLSID_JovAdScreen);
}

// The reward for finishing the campaign, given once: the message on the current screen and
// the hidden scheme among the player's schemes. Only the return that finds the campaign
// freshly finished gives it, so the saved schemes never fill with copies.
void GiveCampaignReward(FrontendMan& man) {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!store) return;
  constexpr uint32_t settings = SaveDictionaryStore::kSettingsDictionary;
  store->SetUInt(settings, kCampaignCompleteKey, 0, true);
  if (store->GetUInt(settings, kCampaignCompleteKey) != kCampaignFinished) return;
  store->SetUInt(settings, kCampaignCompleteKey, kCampaignRewarded, false);
  ZelPtr<FrontEndCallback> none;
  FrontendMan::PopUpNotification(man.GetCurrentScreen(), nullptr, "FEText.CampaignComplete", "FEText.Ok", none,
                                 nullptr, none, nullptr, "SSmallFont", nullptr, true);
  if (CommonGameData* data = CommonGameData::GetInstance())
    data->AppendHiddenScheme(kHiddenSchemeFile, kHiddenSchemeNameKey);
}

// Sets up the mission after the one just played (a tutorial after the first two, else the
// campaign's next) and asks for the game; false, logged, when there is no next mission.
bool StartNextMission(CommonGameData& data) {
  const GameData* game = data.GetGameData();
  const uint32_t current = game ? game->GetCurrentChallenge() : 0;
  if (current < kLastTutorialBefore) {
    // Held: the set-up replaces the game set-up that holds the team.
    ZelPtr<TeamData> team = data.GetCurrentGameTeam();
    data.SetupTutorialGame(team.Get(), current + 1);
  } else {
    const uint32_t mission = current - kLastTutorialBefore;
    if (mission >= CommonGameData::kNumChallenges) {
      ZelLogPrint(kZelLogUnit, kZelLogWarning,
                  "FrontendMan: no campaign mission follows challenge %u: the main menu opens instead\n", current);
      return false;
    }
    const bool cards = game && game->GetCardsGameType() != kCardsGameType_None;
    ZelPtr<TeamData> team = data.GetCurrentSaveTeam();
    data.SetupCampaignGame(team.Get(), mission, cards);
  }
  GetUiHooks().requestGameFlowTransition(kTransitionStartGame);
  return true;
}

}  // namespace

void FrontendMan::OpenFrontEndScreens() {
  CommonGameData* data = CommonGameData::GetInstance();
  const uint32_t returnScreen = data ? data->GetFeedbackReturnScreen() : static_cast<uint32_t>(kSplashScreen);
  // Consumed: the next call (the title screen's) opens the main menu.
  if (data) data->SetFeedbackReturnToMainMenu();
  if (returnScreen == kNextChallenge && data && StartNextMission(*data)) return;
  if (returnScreen == kSplashScreen) {
    // The teams the game copied in at start-up belong to no set-up yet: whatever screen the
    // title leads to, or is shown by name over it, starts without them.
    if (data) data->ClearGameTeams();
    PushAndShowScreen("AttractScreen", CLSID_AttractScreen);
    return;
  }
  PushAndShowScreen("Q7_MainMenuScreen", CLSID_Q7_MainMenuScreen);
  const UiHooks& hooks = GetUiHooks();
  if (returnScreen == kPlayGame) {
    hooks.showFrontEndBackdrop();
    PushAndShowScreen("Q7_HotSeatScreen", CLSID_Q7_HotSeatScreen);
    CheckAdvert(*this);
    return;
  }
  if (data) data->ClearGameTeams();
  hooks.showFrontEndBackdrop();
  switch (returnScreen) {
    case kQuickGame:
      ShowQuickStart();
      break;
    case kChallenge:
      PushAndShowScreen("Q7_CampaignScreen", CLSID_Q7_CampaignScreen);
      CheckAdvert(*this);
      GiveCampaignReward(*this);
      break;
    case kPlayerReview:
      PushAndShowScreen("PlayerReview", CLSID_PlayerReview);
      CheckAdvert(*this);
      break;
    case kSurvival:
      PushAndShowScreen("Q7_BodyCountScreen", CLSID_Q7_BodyCountScreen);
      break;
    case kWarZone:
      ShowPracticeScreen();
      break;
    case kAsyncScreen:
      ShowAsyncScreen();
      break;
    default:
      break;  // the main menu stays
  }
}

void FrontendMan::SetFrontEndCamera(IXCamera* camera) {
  if (!camera) return;
  const XVector3 position = {0, 0, 59}, target = {0, 0, 58}, up = {0, 1, 0};
  camera->SetPosition(&position);
  camera->SetTarget(&target);
  camera->SetUpVector(&up);
}

// ---- The single-player choice ------------------------------------------------------------------

void FrontendMan::SelectLocalGame(uint32_t selection) {
  switch (selection) {
    case kSelectQuickGame:
      ShowQuickStart();
      break;
    case kSelectPractice:
      ShowPracticeScreen();
      break;
    case kSelectSurvival:
      PushAndShowScreen("Q7_BodyCountScreen", CLSID_Q7_BodyCountScreen);
      break;
    case kSelectCampaign:
      PushAndShowScreen("Q7_CampaignScreen", CLSID_Q7_CampaignScreen);
      break;
    case kSelectPassAndPlay:
      PushAndShowScreen("Q7_HotSeatScreen", CLSID_Q7_HotSeatScreen);
      break;
    default:
      break;
  }
}

void FrontendMan::SelectSinglePlayerGame(uint32_t selection, BaseScreen* screen) {
  if (selection > kSelectPassAndPlay) return;  // chooses nothing, so asks nothing either
  const CommonGameData* data = CommonGameData::GetInstance();
  if (!data || !data->HasUserTeam())
    ShowCreateTeamPrompt(screen);
  else
    SelectLocalGame(selection);
}

void FrontendMan::ShowCreateTeamPrompt(BaseScreen*) {
  ZelPtr<FrontEndCallback> yes = GenericCallback::ZeroParam<FrontendMan>::Make(&FrontendMan::OnCreateTeamYes, this);
  ZelPtr<FrontEndCallback> none;
  PopUpNotification(GetCurrentScreen(), nullptr, "FEText.CreateUserTeamNow", "FEText.Yes", yes, "FEText.No", none,
                    nullptr, nullptr, nullptr, true);
}

void FrontendMan::OnCreateTeamYes() {
  RequestTeamCreation();
  PushAndShowScreen("Q7_TeamSettingsScreen", CLSID_Q7_TeamSettingsScreen);
}

// ---- The menus' shortcuts ----------------------------------------------------------------------

void FrontendMan::ShowQuickStart() {
  if (CommonGameData* data = CommonGameData::GetInstance()) data->SetUIReturnScreen(kMainMenu);
  PushAndShowScreen("QuickStartScreen", CLSID_QuickStartScreen);
}

void FrontendMan::ShowPracticeScreen() { PushAndShowScreen("Q7_PracticeScreen", CLSID_Q7_PracticeScreen); }

// A program without the games screen keeps the screen it is on (the main menu after a game).
void FrontendMan::ShowAsyncScreen() { (void)PushAndShowScreenIfBuilt("Q7_AsyncScreen", CLSID_Q7_AsyncScreen); }

void FrontendMan::ShowLegacyOptions() { PushAndShowScreen("OptionsScreen", CLSID_OptionsScreen); }

void FrontendMan::ShowSoundScreen() { PushAndShowScreen("SoundScreen", CLSID_SoundScreen); }

void FrontendMan::ShowSettingsScreen() { PushAndShowScreen("SettingsScreen", CLSID_SettingsScreen); }

void FrontendMan::ShowMoviesSelect() { PushAndShowScreen("MoviesSelect", CLSID_MoviesSelect); }

void FrontendMan::ShowDownloadContent() { PushAndShowScreen("DownloadContentScreen", CLSID_DownloadContentScreen); }
void FrontendMan::ShowSinglePlayer() { PushAndShowScreen("SinglePlayerScreen", CLSID_SinglePlayerScreen); }

void FrontendMan::ShowCredits() { PushAndShowScreen("CreditsScreen", CLSID_CreditsScreen); }

void FrontendMan::ShowOptions() { PushAndShowScreen("Q7_OptionsScreen", CLSID_Q7_OptionsScreen); }

void FrontendMan::ShowHowToPlay() {
  LogUsage("Frontend", "Help", "HowToPlay");
  PushAndShowScreen("Q7_HowToPlayScreen", CLSID_Q7_HowToPlayScreen);
}

void FrontendMan::ShowGameStyles() {
  LogUsage("Frontend", "Custom", "GameStyle");
  PushAndShowScreen("Q7_GameStyles_Main", CLSID_Q7_GameStyles_Main);
}

void FrontendMan::ShowTeamSettings() {
  LogUsage("Frontend", "Custom", "TeamSettings");
  PushAndShowScreen("Q7_TeamSettingsScreen", CLSID_Q7_TeamSettingsScreen);
}
