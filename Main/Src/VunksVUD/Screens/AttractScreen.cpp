#include "VunksVUD/Screens/AttractScreen.h"

#include <cstdio>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/Q7_ExternalControlsManager.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Online/JovAdServerClient.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen2.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendBackground.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_Logo.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/ZelTime.h"

namespace {

constexpr uint32_t kV = kEdgeAxis_Vertical;
constexpr uint32_t kH = kEdgeAxis_Horizontal;
// The save prompts' sequence that loads the save, and their idle flag.
constexpr uint32_t kLoadSave = 1;
constexpr uint32_t kPromptsIdle = 0;
constexpr uint32_t kGameFlowExiting = 7;
constexpr uint32_t kFirstControllerMethod = 2, kLastControllerMethod = 6;
constexpr uint8_t kLogoBin = 28, kPromptBin = 27;
// The save prompts' steps a clean-up gives an unfinished load (it takes two without prompts).
constexpr int kLoadStepsAtCleanUp = 16;

constexpr const char* kLogoEdges[4] = {"AttractLogo_Top", "AttractLogo_Bottom", "AttractLogo_Left", "AttractLogo_Right"};
constexpr const char* kTextEdges[4] = {"AttractText_Top", "AttractText_Bottom", "AttractText_Left", "AttractText_Right"};

template <class T>
ZelPtr<T> As(const ZelPtr<BaseWindow>& made) {
  return ZelPtr<T>(dynamic_cast<T*>(made.Get()));
}

bool IsControllerAvailable() {
  if (!CommonGameData::GetInstance()) return false;
  const ExternalPads* pads = ExternalPads::GetInstance();
  if (!pads) return false;
  for (uint32_t method = kFirstControllerMethod; method <= kLastControllerMethod; ++method)
    if (pads->IsInputMethodAvailable(method)) return true;
  return false;
}

}  // namespace

AttractScreen::AttractScreen() = default;

AttractScreen::~AttractScreen() { GetUiHooks().setDemoGamesAllowed(false); }

void AttractScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<AttractScreen>(CLSID_AttractScreen, "AttractScreen", true);
}

// ---- Initialize and clean-up ------------------------------------------------------------------

void AttractScreen::Initialize() {
  BaseScreen::Initialize();
  if (FrontendBackground* backdrop = FrontendBackground::GetInstance()) {
    backdrop->SlidePromoLogoOut();
    backdrop->Hide();
  }
  if (Q7_ExternalControlsManager* controllers = Q7_ExternalControlsManager::GetInstance())
    controllers->SetEnabled(true);
  const UiHooks& hooks = GetUiHooks();
  hooks.setDemoGamesAllowed(false);
  if (RootWindow* root = GetRootWindow()) root->SetFocusable(false);
  CreateLogo();
  CreatePromptText();
  // The waiting state's steps run once at entry, and again when the load has finished.
  SetState(kStateWaiting);
  SetState(kStateLoading);
  if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance()) {
    char key[32];
    for (uint32_t i = 0; i < kSurvivalScores; ++i) {
      std::snprintf(key, sizeof key, "Survival%uCurrentScore", i);
      store->SetInt(SaveDictionaryStore::kSettingsDictionary, key, 0, false);
    }
  }
  if (m_Prompt) SetPromptKey(kBeginKey);
  if (ServerMan* server = ServerMan::GetInstance(); server && !server->IsSavedAccountLoaded()) {
    server->SetAccountVersion(0);
    server->LoadSavedAccount();
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "AttractScreen: the saved account is loaded (%s)\n",
                server->HasSavedAccount() ? "an account" : "none");
  }
}

void AttractScreen::Edge(const char* name, uint32_t axis, const char* base, float fraction) {
  const bool vertical = axis == kV;
  const EdgeId b(ScreenEdgeManager::FindEdge(base));
  const EdgeId from(ScreenEdgeManager::FindEdge(vertical ? "TOP" : "LEFT"));
  const EdgeId to(ScreenEdgeManager::FindEdge(vertical ? "BOTTOM" : "RIGHT"));
  m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetween(name, b, from, to, fraction, 1.0f, axis));
}

void AttractScreen::ColourEdges(const char* const names[4], uint32_t colour) {
  for (int i = 0; i < 4; ++i) ScreenEdgeManager::SetEdgeDebugColour(ScreenEdgeManager::FindEdge(names[i]), colour);
}

void AttractScreen::CreateLogo() {
  Edge(kLogoEdges[0], kV, "TOP", -0.1f);
  Edge(kLogoEdges[1], kV, "BOTTOM", 0.3f);
  Edge(kLogoEdges[2], kH, "LEFT", 0.05f);
  Edge(kLogoEdges[3], kH, "RIGHT", -0.05f);
  ScreenControlStruct_Logo desc;
  desc.name = "Logo";
  desc.screenIndex = kRootIndex;
  desc.sceneBin = kLogoBin;
  desc.topEdge = kLogoEdges[0];
  desc.bottomEdge = kLogoEdges[1];
  desc.leftEdge = kLogoEdges[2];
  desc.rightEdge = kLogoEdges[3];
  const CommonGameData* data = CommonGameData::GetInstance();
  desc.country = data ? static_cast<int32_t>(data->GetPlayerCountry(false)) : 0;
  desc.playIntro = 1;
  m_Logo = As<Q7_Logo>(AddControl(&desc));
  ColourEdges(kLogoEdges, kLogoEdgeColour);
}

void AttractScreen::CreatePromptText() {
  GetUiHooks().showFrontEndBackdrop();
  Edge(kTextEdges[0], kV, "BOTTOM", 0.25f);
  Edge(kTextEdges[1], kV, "BOTTOM", 0.15f);
  Edge(kTextEdges[2], kH, "LEFT", 0.05f);
  Edge(kTextEdges[3], kH, "RIGHT", -0.05f);
  ScreenControlStruct_StaticText desc;
  desc.name = "TouchToContinueText";
  desc.screenIndex = kRootIndex;
  desc.text = kBeginKey;
  desc.lookUp = 1;
  desc.textSizeEdge = "SmallFont";
  desc.topEdge = kTextEdges[0];
  desc.bottomEdge = kTextEdges[1];
  desc.leftEdge = kTextEdges[2];
  desc.rightEdge = kTextEdges[3];
  desc.sceneBin = kPromptBin;
  desc.colourSet = 2;
  desc.boxStyle = 6;
  desc.rotationMin = -0.02f;
  desc.rotationMax = 0.02f;
  desc.textTiltMin = -0.02f;
  desc.textTiltMax = 0.02f;
  m_Prompt = As<Q7_StaticText>(AddControl(&desc));
  m_PromptKey = kBeginKey;
  ColourEdges(kTextEdges, kTextEdgeColour);
}

void AttractScreen::CleanUp() {
  // A screen shown over the title before the load ended (a screen opened by name at start-up)
  // must not find the save prompts still busy: the load this screen started is run to its end.
  const UiHooks& prompts = GetUiHooks();
  for (int step = 0; m_State == kStateLoading && step < kLoadStepsAtCleanUp; ++step) {
    if (prompts.testSavePromptFlag(kPromptsIdle)) break;
    prompts.updateSaveSequence();
  }
  m_Logo.Reset();
  if (CommonGameData* data = CommonGameData::GetInstance()) data->SetDemoMode(false);
  const UiHooks& hooks = GetUiHooks();
  hooks.setGameFlowQuitHold(false);
  BaseScreen::CleanUp();
  // Seeded afresh from the clock for what the front end does next, unless the application is
  // shutting down or a match is being entered (the front end torn down for a match set up
  // before, whose draws must not change with the clock).
  if (!hooks.isApplicationShuttingDown() && !IsGameBeingEnteredOrLeft()) ZelRandSeed(ZelGetTimeMs());
}

// ---- States ------------------------------------------------------------------------------------

void AttractScreen::SetState(uint32_t state) {
  m_State = state;
  const UiHooks& hooks = GetUiHooks();
  CommonGameData* data = CommonGameData::GetInstance();
  if (state == kStateLoading) {
    if (data) data->SetUIReturnScreen(kMainMenu);
    hooks.requestSaveSequence(GetRootWindow(), kLoadSave, true);
    JovAdServerClient::GetInstance()->SetRequestLocation(kAdvertLocation);
  } else if (state == kStateWaiting) {
    // Demo mode on arms the demo countdown: a demo game may start 30 s from now.
    if (data) data->SetDemoMode(true);
    hooks.setGameFlowQuitHold(false);
    if (m_Logo) m_Logo->SetShown(true);
    if (m_Prompt) m_Prompt->SetShown(true);
    if (RootWindow* root = GetRootWindow()) root->SetShown(true);
    RelocaliseDefaultTeams();
    hooks.playMiscSound(kLogoSound);
  }
}

void AttractScreen::RelocaliseDefaultTeams() {
  TextMan* text = TextMan::GetInstance();
  const CommonGameData* data = CommonGameData::GetInstance();
  SaveGameData* save = data ? data->ReadSaveGameData() : nullptr;
  if (!text || !save) return;
  for (uint32_t i = 0; i < save->m_Team.GetCount(); ++i) {
    TeamData* team = DataElement<TeamData>(save->m_Team, i);
    if (team && team->GetDefaultTeam()) team->SetTeamName(text->GetTextOrEmpty(team->GetTeamNameId().c_str()));
  }
}

void AttractScreen::SetPromptKey(const char* key) {
  m_PromptKey = key;
  if (m_Prompt) m_Prompt->SetText(key, true);
}

// ---- Updates -----------------------------------------------------------------------------------

uint32_t AttractScreen::LogicUpdate(uint32_t timeMs) {
  const UiHooks& hooks = GetUiHooks();
  if (hooks.getGameFlowState() == kGameFlowExiting) hooks.setGameFlowQuitHold(false);
  m_InputEnabled = GetPanelInputState() == 0;
  SaveManager::GetInstance()->CheckUserChange();
  BaseScreen::LogicUpdate(timeMs);
  if (m_Prompt) {
    const char* key = IsControllerAvailable() ? kControllerKey : kBeginKey;
    if (key != m_PromptKey) SetPromptKey(key);
  }
  return 20;
}

uint32_t AttractScreen::GraphicUpdate(uint32_t timeMs) {
  const UiHooks& hooks = GetUiHooks();
  hooks.updateSaveSequence();
  if (hooks.testSavePromptFlag(kPromptsIdle) && m_State == kStateLoading) SetState(kStateWaiting);
  return BaseScreen::GraphicUpdate(timeMs);
}

void AttractScreen::InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) {
  BaseScreen::InputUpdate(timeMs, flags, player);
  if (m_State != kStateWaiting || !m_InputEnabled) return;
  RawInputTranslator* translator = RawInputTranslator::GetInstance();
  if (!translator || !translator->TakeReleasedFlag()) return;
  // Opening the main menu destroys this screen: what the steps after it need is taken first,
  // and nothing of the screen is touched once it has run.
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  // The title screen is not come back to: the main menu stands at the bottom of the stack.
  man->ClearScreenStack();
  man->OpenFrontEndScreens();
  man->PlayCursorSelectSound();
  Q7_AccountLoginScreen2::ScreenStackPush();
}
