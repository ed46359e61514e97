#include "VunksVUD/App/GameHooks.h"
#include "VunksVUD/App/SignInScreens.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "Landscape/BaseLandscape.h"
#include "Landscape/RandomLandscape.h"

#include "VunksVUD/App/BackAction.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/Screens/AutoSaveScreen.h"
#include "VunksVUD/Screens/LandscapeScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncReceiveScreen.h"
#include "VunksVUD/Screens/SetupScreens/BonusWeaponScreen.h"
#include "VunksVUD/TurnLogic/ReceivedTurnPopUp.h"
#include "VunksVUD/App/GameLogic.h"
#include "VunksVUD/App/SaveGameUI.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Hud/TurnTimerWidget.h"
#include "VunksVUD/Hud/WeaponsPanelScreen.h"
#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/FrontEndView.h"
#include "VunksVUD/Network/NetiPhoneInternet.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Network/tNetThrottle.h"
#include "VunksVUD/Online/JovAdServerClient.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Screens/Q7_FacebookFriendSelectionPanel.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Physics/CollidableEntity.h"
#include "VunksVUD/Physics/ShapePlacement.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "VunksVUD/TurnLogic/MatchInputView.h"
#include "VunksVUD/TurnLogic/MatchQueryView.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/TargetMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/HandScreens.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksVUD/Vunks/MatchPhysicsView.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BackgroundMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/CameraMan.h"
#include "VunksVUD/TurnLogic/BaseTutorial.h"
#include "VunksVUD/Hud/Q7_TutorialScreen.h"
#include "VunksVUD/World/CustomDraw.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/VunkToken.h"
#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"
#include "VunksiPhoneZIZ/Classes/LocalNotifications.h"
#include "VunksiPhoneZIZ/Classes/OSXInputMapper.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "VunksiPhoneZIZ/Classes/PlatformTouchList.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"
#include "XRender/IXRenderManager.h"
#include "XSound/IXAudioMan.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"

namespace {

// The online service manager's asynchronous match: the match class made by its class id, held
// by one reference that its owner releases.
IAsyncMatch::Owner MakeAsyncMatch() {
  ZelClass* cls = Zelmo::GetInstance() ? Zelmo::GetInstance()->FindClass(CLSID_TurnBasedMatchHelper) : nullptr;
  if (!cls || !cls->IsKindOf(TurnBasedMatchHelper::StaticClass())) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "GameHooks: the asynchronous match's class is not registered\n");
    return nullptr;
  }
  ZelIUnknown* made = cls->CreateInstance();
  if (!made) return nullptr;
  made->AddRef();
  return IAsyncMatch::Owner(static_cast<TurnBasedMatchHelper*>(static_cast<IXSerializable*>(made)));
}

// ---- The key mapper's store: the named-dictionary forms leave the current dictionary alone.
bool GetMapping(const char* key, uint32_t* value) {
  return SaveDictionaryStore::GetInstance()->TryGetUInt(SaveDictionaryStore::kInputDictionary, key, value);
}

void SetMapping(const char* key, uint32_t value, bool onlyIfAbsent) {
  SaveDictionaryStore::GetInstance()->SetUInt(SaveDictionaryStore::kInputDictionary, key, value, onlyIfAbsent);
}

bool SaveMappings() { return ZelSucceeded(SaveDictionaryStore::GetInstance()->Save()); }

// ---- The mouse's speed in the same dictionary, and whether a match runs (the touch
// recogniser drops long-still fingers in the front end only).
bool GetMouseSensitivity(double* value) {
  return SaveDictionaryStore::GetInstance()->TryGetDouble(SaveDictionaryStore::kInputDictionary, "mouse", value);
}
void SetMouseSensitivity(double value) {
  SaveDictionaryStore::GetInstance()->SetDouble(SaveDictionaryStore::kInputDictionary, "mouse", value, false);
}
bool IsMatchHostRunning() { return GameLogic::GetInstance() != nullptr; }

// ---- The framework's queries.
uint32_t GetSetting(const char* key, uint32_t fallback) {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  uint32_t value = fallback;
  return store->TryGetUInt(store->GetCurrentIndex(), key, &value) ? value : fallback;
}

void SetSetting(const char* key, uint32_t value, bool onlyIfAbsent) {
  SaveDictionaryStore::GetInstance()->SetUInt(key, value, onlyIfAbsent);
}

uint32_t GetActivePad() {
  const CommonGameData* data = CommonGameData::GetInstance();
  return data ? data->GetActivePad() : 0;
}

uint32_t GetInputMethod(uint32_t pad) { return CommonGameData::GetInputMethod(pad); }

void SetInputMethod(uint32_t pad, uint32_t method) {
  if (CommonGameData* data = CommonGameData::GetInstance()) data->SetInputMethod(pad, method);
}

bool IsGoldenDonkeyAvailable() {
  const CommonGameData* data = CommonGameData::GetInstance();
  return data && data->IsGoldenDonkeyAvailable();
}

void ScreenToWorld(float* values, uint32_t n, bool isX) {
  const VunksVUDApp* app = VunksVUDApp::GetInstance();
  if (!app) return;
  if (isX)
    app->ScreenToWorldX(values, n);
  else
    app->ScreenToWorldY(values, n);
}

uint32_t GetPauseCount() {
  const GameFlow* flow = GameFlow::GetInstance();
  return flow ? static_cast<uint32_t>(flow->GetPauseCount()) : 0;
}

bool IsGameRunning() {
  const GameLogic* logic = GameLogic::GetInstance();
  return logic && logic->IsRunning();
}

bool IsLockFlagSet(uint32_t bit) {
  const CommonGameData* data = CommonGameData::GetInstance();
  return data && data->IsLockFlagSet(bit);
}

// ---- The set-up object's queries.
void SetAudioVolumes(float music, float sfx) {
  if (VunksVUDApp* app = VunksVUDApp::GetInstance()) app->SetAudioVolumes(music, sfx);
}

uint32_t GetHumanVunkClasses(uint32_t* classes, uint32_t max) {
  const VunkMan* vunks = VunkMan::GetInstance();
  uint32_t n = 0;
  if (!vunks) return 0;
  for (uint32_t i = 0; i < vunks->GetNumVunks() && n < max; ++i) {
    const Vunk* vunk = vunks->GetVunk(i);
    if (vunk && !vunks->IsVunkTeamCPU(i)) classes[n++] = vunk->GetClassIndex();
  }
  return n;
}

// ---- The physics' wind and the prompt screen.
float GetWind() {
  const GameLogic* logic = GameLogic::GetInstance();
  return logic ? logic->GetWind() : 0.0f;
}

// ---- The sounds' panning.
bool ProjectToScreen(const float* world, float* screen) {
  const VunksVUDApp* app = VunksVUDApp::GetInstance();
  if (!app) return false;
  app->WorldToScreen(world, screen);
  return true;
}

// ---- The nested pause's game flow: its pause count, its full pause and its resume; the
// "Misc" sounds in the audio manager's own "Misc" bank.
uint32_t FlowPauseCount() {
  const GameFlow* flow = GameFlow::GetInstance();
  return flow && flow->GetPauseCount() > 0 ? static_cast<uint32_t>(flow->GetPauseCount()) : 0;
}
void PauseFlow() {
  if (GameFlow* flow = GameFlow::GetInstance()) flow->PauseGame(false);
}
void ResumeFlow() {
  if (GameFlow* flow = GameFlow::GetInstance()) flow->ResumeGame();
}
// The network throttle stops a receiving machine's game as a first pause of the flow.
void PauseFlowForThrottle() {
  if (GameFlow* flow = GameFlow::GetInstance()) flow->PauseGame(true);
}
void PlayMiscSound(uint32_t index) {
  VunksVUDApp* app = VunksVUDApp::GetInstance();
  IXAudioMan* audio = app ? app->GetAudioManager() : nullptr;
  if (app) app->PlaySound(audio ? audio->FindBank("Misc") : 0, index);
}

// ---- The set-up's players and team colours.
void SetUpPlayers(uint32_t count, const uint32_t* ids, const uint32_t* kinds) {
  if (PlayerMan* players = PlayerMan::GetInstance()) players->SetUpGamePlayers(count, ids, kinds);
}

uint32_t TeamSlot(uint32_t team) {
  const TeamLogic* teams = TeamLogic::GetInstance();
  return teams ? teams->GetTeamSlot(team) : team;
}

// ---- The match's questions of the game host and the game flow.
// The session player of a network team, as the game logic's team record keeps it (0: none).
bool TeamNetworkId(uint32_t team, uint32_t* id) {
  const GameLogic* logic = GameLogic::GetInstance();
  if (!logic || team >= GameLogic::kTeams || logic->GetTeamRecord(team).id == 0) return false;
  *id = logic->GetTeamRecord(team).id;
  return true;
}

// The round record of a team that the game host keeps across the rounds of a match.
uint32_t* TeamRoundRecord(uint32_t team) {
  GameLogic* logic = GameLogic::GetInstance();
  return logic && team < GameLogic::kTeams ? logic->EditTeamRecord(team).counters : nullptr;
}

uint32_t OverlayCount() {
  const GameFlow* flow = GameFlow::GetInstance();
  return flow ? flow->GetOverlayCount() : 0;
}

void SetGameFlowQuitHold(bool hold) {
  if (GameFlow* flow = GameFlow::GetInstance()) flow->SetQuitHold(hold);
}
void LoadBackdropBundle() {
  if (GameFlow* flow = GameFlow::GetInstance()) flow->LoadFEBackgroundBundle();
}
void UnloadBackdropBundle() {
  if (GameFlow* flow = GameFlow::GetInstance()) flow->UnloadFEBackgroundBundle();
}
void SetDemoGamesAllowed(bool allowed) {
  if (GameFlow* flow = GameFlow::GetInstance()) flow->SetDemoGamesAllowed(allowed);
}
bool IsApplicationShuttingDown() { return VunksVUDApp::IsShuttingDown(); }
void SetOverlayCount(uint32_t count) {
  if (GameFlow* flow = GameFlow::GetInstance()) flow->SetOverlayCount(count);
}

bool IsOnScreen(const XVector3& world) {
  const VunksVUDApp* app = VunksVUDApp::GetInstance();
  const float point[3] = {world.x, world.y, world.z};
  return app && app->IsOnScreen(point);
}

void ReturnToFrontEnd() {
  if (GameFlow* flow = GameFlow::GetInstance()) flow->RequestTransition(GameFlow::kRequestFrontEnd);
}

// ---- What the saves ask of the match: the turn being played and the number of teams.
uint32_t MatchTurnNumber() {
  const BaseTurnLogic* turns = BaseTurnLogic::GetInstance();
  return turns ? turns->GetTurnNumber() : 0;
}

uint32_t MatchTeamCount() {
  const TeamLogic* teams = TeamLogic::GetInstance();
  return teams ? teams->GetNumTeams() : 0;
}

// ---- The land of a snapshot: the match's land, as its mask snapshot keeps it.
bool SaveMatchLand(std::vector<uint8_t>& out, bool resetStored) {
  LandscapeMan* lands = LandscapeMan::GetInstance();
  return lands && lands->GetLandscape()->SaveMaskSnapshot(out, resetStored);
}

bool RestoreMatchLand(const uint8_t* data, uint32_t length, bool restoreStored, bool swapStored) {
  LandscapeMan* lands = LandscapeMan::GetInstance();
  return lands && lands->GetLandscape()->RestoreMaskSnapshot(data, length, restoreStored, swapStored);
}

// The auto-save's view of the save prompts: without them the flag word reads idle with the
// switch off, so a request is dropped.
uint32_t SaveSequenceFlags() {
  SaveGameUI* ui = SaveGameUI::GetInstance();
  return ui ? ui->GetFlags() : AutoSaveMan::kIdleBit;
}
void StartAutoSaveSequence() {
  if (SaveGameUI* ui = SaveGameUI::GetInstance()) ui->Request(nullptr, SaveGameUI::kKindAutoSave, true);
}
void UpdateSaveSequence() {
  if (SaveGameUI* ui = SaveGameUI::GetInstance()) ui->Update();
}

BaseLandscape* MatchLand() {
  LandscapeMan* lands = LandscapeMan::GetInstance();
  return lands ? lands->GetLandscape() : nullptr;
}

bool IsFlowInGame() {
  GameFlow* flow = GameFlow::GetInstance();
  return flow && flow->GetState() == GameFlow::kStateInGame;
}

bool IsNetworkGameRunning() {
  NetworkMan* net = NetworkMan::GetInstance();
  return net && net->IsFlagSet(NetworkMan::kFlagGameRunning);
}

// The generator's view of a network fort game: the session's players who take part, from the
// last to the first, and their team records.
uint32_t NetworkMatchPlayers(uint8_t* ids, uint16_t* slots, uint32_t max) {
  const NetworkMan* net = NetworkMan::GetInstance();
  uint32_t n = 0;
  if (!net) return 0;
  for (uint32_t i = net->GetNumPlayers(); i-- > 0 && n < max;) {
    const tNetPlayer* p = net->GetPlayer(i);
    if (!p || !p->IsFlagSet(tNetPlayer::kFlagInMatch)) continue;
    ids[n] = p->GetId();
    slots[n] = p->m_PlayerNumber;
    ++n;
  }
  return n;
}

ZelPtr<TeamData> NetworkPlayerTeam(uint16_t slot) {
  NetworkMan* net = NetworkMan::GetInstance();
  return net ? net->ReadPlayerContainer(slot) : ZelPtr<TeamData>();
}

void StoreNetworkPlayerTeam(uint16_t slot, TeamData* team) {
  if (NetworkMan* net = NetworkMan::GetInstance()) net->SetPlayerContainer(slot, team);
}

// What the network game service asks of the game: the game logic and its teams' rounds won,
// the game flow's state and pending transition, and the battery.
bool GameLogicExists() { return GameLogic::GetInstance() != nullptr; }
uint32_t MostRoundsWon() {
  const GameLogic* logic = GameLogic::GetInstance();
  uint32_t most = 0;
  for (uint32_t i = 0; logic && i < GameLogic::kTeams; ++i) most = std::max(most, logic->GetTeamRecord(i).RoundsWon());
  return most;
}
uint32_t GameFlowTransition() {
  const GameFlow* flow = GameFlow::GetInstance();
  return flow ? flow->GetRequest() : 0;
}

// The camera on a new land: its bounds and centre from the land, the widest zoom and one
// update to settle the view.
void RefitCamera(const BaseLandscape& land) {
  (void)land;  // the camera reads the match's land itself
  CameraMan* cameras = CameraMan::GetInstance();
  Camera* camera = cameras ? cameras->GetCamera() : nullptr;
  if (!camera) return;
  camera->ResetToLevel();
  camera->SetZoomLevel(2);
  camera->LogicUpdate(0);
}

void ShowLevelBorder(bool show) {
  if (LandscapeMan* lands = LandscapeMan::GetInstance()) lands->SetLevelBorder(show);
}

// ---- The cloud sync's server, screens and game flow.
ICloudSaveServer* CloudServer() { return ServerMan::GetInstance(); }

}  // namespace

namespace {
BaseScreen* CurrentScreen() {
  const FrontendMan* fe = FrontendMan::GetInstance();
  return fe ? fe->GetCurrentScreen() : nullptr;
}

// A front-end callback that runs an action of the cloud sync (none: nothing).
class ActionCallback : public FrontEndCallback {
 public:
  explicit ActionCallback(ICloudSyncFrontEnd::Action action) : m_Action(std::move(action)) {}
  void execute() override {
    const ICloudSyncFrontEnd::Action run = m_Action;  // the action may release this callback
    if (run) run();
  }
  bool IsReceiver(const void*) const override { return false; }
  // Null for an empty action (or when the pool has no block).
  static ZelPtr<FrontEndCallback> Make(ICloudSyncFrontEnd::Action action) {
    if (!action) return {};
    return ZelPtr<FrontEndCallback>(new ActionCallback(std::move(action)));
  }

 private:
  ICloudSyncFrontEnd::Action m_Action;
};
static_assert(sizeof(ActionCallback) <= CallbackPool::kBlockSize, "a callback must fit one pool block");

using CloudPanel = PanelByClassId<CLSID_BasePanel, kPanel_Base>;
constexpr int32_t kFirstSlot = BaseScreen::kFirstPanelIndex;
// The panel's buttons: a text on a box, in the buttons' bin.
constexpr uint32_t kButtonBoxStyle = 6;
constexpr uint8_t kButtonBin = 28;
}  // namespace

CloudSyncScreens::CloudSyncScreens() = default;
CloudSyncScreens::~CloudSyncScreens() = default;

CloudSyncScreens& CloudSyncScreens::Get() {
  static CloudSyncScreens screens;
  return screens;
}

const void* CloudSyncScreens::GetCurrentScreen() { return CurrentScreen(); }

void CloudSyncScreens::PopUp(const char* messageKey, const Button& first, const Button* second, const char* font) {
  ZelPtr<FrontEndCallback> firstCallback = ActionCallback::Make(first.onPress);
  ZelPtr<FrontEndCallback> secondCallback = ActionCallback::Make(second ? second->onPress : nullptr);
  FrontendMan::PopUpNotification(CurrentScreen(), nullptr, messageKey, first.textKey, firstCallback,
                                 second ? second->textKey : nullptr, secondCallback, font, font, font, true);
}

// A handle whose edge is gone, with the edge table it lived in, is made again.
void CloudSyncScreens::CreateEdge(const Edge& e) {
  std::unique_ptr<EdgeRelativeOffset>& handle = m_Edges[e.name];
  if (handle && handle->GetId() != -1) return;
  handle = std::make_unique<EdgeRelativeOffset>();
  using Edges = ScreenEdgeManager;
  handle->CreateBetween(e.name, EdgeId(Edges::FindEdge(e.base)), EdgeId(Edges::FindEdge(e.from)),
                        EdgeId(Edges::FindEdge(e.to)), e.fraction, 1.0f, e.axis, false);
}

uint32_t CloudSyncScreens::AddPanel(const char* name, const Bounds& edges, Action onClosed) {
  BaseScreen* screen = CurrentScreen();
  if (!screen) return kNoPanel;
  // The closing action runs through the panel's killed callback while it stays armed.
  auto closed = std::make_shared<Action>(std::move(onClosed));
  BasePanelStruct record;
  record.name = name;
  record.topEdge = edges.top;
  record.bottomEdge = edges.bottom;
  record.leftEdge = edges.left;
  record.rightEdge = edges.right;
  // It grows up from its bottom edge when shown.
  record.slideEdge = edges.top;
  record.removeWhenHidden = 1;
  record.boxStyle = 1;
  record.killedCallback = ActionCallback::Make([this, closed] {
    const Action run = std::move(*closed);
    *closed = nullptr;
    m_PanelBeingKilled = true;
    if (run) run();
    m_PanelBeingKilled = false;
  });
  const int32_t index = screen->AddPanelToScreen<CloudPanel>(record);
  if (index == kScreenIndex_None || index < kFirstSlot || index >= kFirstSlot + static_cast<int32_t>(kMaxPanels))
    return kNoPanel;
  const uint32_t slot = static_cast<uint32_t>(index - kFirstSlot);
  m_Closed[slot] = closed;
  m_Controls[slot].clear();
  return static_cast<uint32_t>(index);
}

BasePanel* CloudSyncScreens::FindPanel(uint32_t panel) const {
  const BaseScreen* screen = CurrentScreen();
  return screen ? screen->GetPanel(static_cast<int32_t>(panel)) : nullptr;
}

BaseWindow* CloudSyncScreens::FindControl(uint32_t panel, const char* name) const {
  BasePanel* owner = FindPanel(panel);
  return owner && name ? owner->FindChild(name) : nullptr;
}

void CloudSyncScreens::AddControl(uint32_t panel, const Control& c) {
  BaseScreen* screen = CurrentScreen();
  if (!screen || !FindPanel(panel)) return;
  const auto place = [&](BaseScreenControlStruct& desc) {
    desc.name = c.name;
    desc.screenIndex = static_cast<int32_t>(panel);
    desc.topEdge = c.edges.top;
    desc.bottomEdge = c.edges.bottom;
    desc.leftEdge = c.edges.left;
    desc.rightEdge = c.edges.right;
  };
  ZelPtr<BaseWindow> made;
  if (c.kind == kStaticGraphic) {
    ScreenControlStruct_StaticGraphic desc;
    place(desc);
    const int32_t graphic = static_cast<int32_t>(c.graphicId);
    desc.graphicIds = &graphic;
    desc.graphicCount = 1;
    made = screen->AddControl(&desc);
  } else {
    ScreenControlStruct_StaticText desc;
    place(desc);
    desc.text = c.textKey;
    desc.lookUp = 1;
    desc.textSizeEdge = c.font;
    if (c.kind == kButton) {
      desc.callback = ActionCallback::Make(c.onPress);
      desc.boxStyle = kButtonBoxStyle;
      desc.sceneBin = kButtonBin;
    }
    made = screen->AddControl(&desc);
  }
  if (!made) return;
  if (c.disabled) made->SetFlag(kFlagDisabled, true);
  const uint32_t slot = panel - static_cast<uint32_t>(kFirstSlot);
  if (slot < kMaxPanels && c.name) m_Controls[slot].emplace_back(c.name);
}

void CloudSyncScreens::ShowPanel(uint32_t panel) {
  if (BaseScreen* screen = CurrentScreen()) (void)screen->ShowPanel(static_cast<int32_t>(panel));
}

void CloudSyncScreens::HidePanel(uint32_t panel) {
  const uint32_t slot = panel - static_cast<uint32_t>(kFirstSlot);
  if (slot < kMaxPanels && m_Closed[slot]) *m_Closed[slot] = nullptr;
  if (BaseScreen* screen = CurrentScreen()) (void)screen->HidePanel(static_cast<int32_t>(panel));
}

void CloudSyncScreens::SetText(uint32_t panel, const char* control, const char* textKey) {
  if (auto* text = dynamic_cast<Q7_StaticText*>(FindControl(panel, control))) text->SetText(textKey, true);
}

void CloudSyncScreens::SetGraphic(uint32_t panel, const char* control, uint32_t graphicId) {
  if (auto* graphic = dynamic_cast<Q7_StaticGraphic*>(FindControl(panel, control))) {
    const int32_t id = static_cast<int32_t>(graphicId);
    graphic->SetFrameIds(&id, 1);
  }
}

void CloudSyncScreens::SetFlag(uint32_t panel, const char* control, uint32_t flag, bool on) {
  if (BaseWindow* window = FindControl(panel, control)) window->SetFlag(flag, on);
}

void CloudSyncScreens::ReleaseControls(uint32_t panel) {
  const uint32_t slot = panel - static_cast<uint32_t>(kFirstSlot);
  if (slot >= kMaxPanels) return;
  BasePanel* owner = m_PanelBeingKilled ? nullptr : FindPanel(panel);
  if (owner)
    for (const std::string& name : m_Controls[slot]) owner->RemoveChildByName(name.c_str());
  m_Controls[slot].clear();
}

namespace {
ICloudSyncFrontEnd* CloudScreens() { return &CloudSyncScreens::Get(); }

uint32_t FlowState() {
  const GameFlow* flow = GameFlow::GetInstance();
  return flow ? flow->GetState() : 0;
}
uint32_t FlowRequest() {
  const GameFlow* flow = GameFlow::GetInstance();
  return flow ? flow->GetRequest() : 0;
}

// ---- What the match asks of the front end: the front-end manager's overlay flag, the overlay
// screens that hold the running game (they count themselves in with the game flow), and a
// screen stacked over the match's own.
bool IsFrontEndOverlayBlocking() {
  const FrontendMan* frontEnd = FrontendMan::GetInstance();
  return frontEnd && frontEnd->IsOverlayOpen();
}

// The hand selection screen takes every key and the pointer while it builds the hand (it holds
// no overlay count: the match is not held): the camera behind it reads no pad meanwhile.
bool FrontEndScreenTakesInput() { return OverlayCount() != 0 || HandScreen::GetSelectHand() != nullptr; }

bool IsFrontEndScreenOpen() {
  const FrontendMan* frontEnd = FrontendMan::GetInstance();
  return frontEnd && frontEnd->GetScreenStackDepth() > 1;
}

// A display change replaces the renderer's draw action: the custom-draw nodes' handler and
// the land's are bound into the new one, or the water, lava, emitters and land would stop
// drawing.
void BindGameDrawHandlers(IXDrawAction* action) {
  (void)CustomDraw::RegisterDrawNode(action);
  VunksVUDApp::UseLandscapeRenderer(action);
}

// The backdrop's questions of the screens and the game flow.
bool IsLandscapeScreenShown() { return Q7_LandscapeScreen::GetInstance() != nullptr; }
void UnloadPreviousLandscapeBundle() {
  if (GameFlow* flow = GameFlow::GetInstance()) flow->UnloadPreviousLandscapeBundle();
}
void SelectLandscapeBundle(const char* theme) {
  if (GameFlow* flow = GameFlow::GetInstance()) flow->SelectLandscapeBundle(theme);
}

// ---- What the front-end manager asks of the game.
uint32_t GameFlowState() {
  const GameFlow* flow = GameFlow::GetInstance();
  return flow ? flow->GetState() : 0;
}
uint32_t FrontEndPadState(PadState& record, uint32_t flags, uint32_t pad) {
  return GameLogic::GetPadStateForPad(record, flags, pad, 0);
}
bool TestSavePromptFlag(uint32_t bit) {
  const SaveGameUI* prompts = SaveGameUI::GetInstance();
  return prompts && prompts->TestFlag(bit);
}
uint32_t CurrentPlayerId() {
  const PlayerMan* players = PlayerMan::GetInstance();
  return players ? players->GetCurrentPlayerId() : 0;
}
bool TakePendingSignIn() {
  ServerMan* server = ServerMan::GetInstance();
  return server && server->TakePendingSignIn();
}
// The matchmaking server's reachability, as the internet transport's monitor of the configured
// matchmaking host reports it (unknown reads as unreachable; a numeric host is known from the
// first question on). Asking makes the transport (and its monitor) but opens no game socket and
// sends nothing.
TransportReach MatchmakingReach() {
  return NetiPhoneInternet::GetInstance()->IsReachable() ? TransportReach::kReachable : TransportReach::kUnreachable;
}

// The internet transport's "WiFi…" settings, from the settings store: a number (or a flag, read
// as 1 or 0) and a text; missing ones read as 0 and the empty text.
uint32_t ReadTransportNumber(const char* key) {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  uint32_t value = 0;
  if (store->TryGetUInt(store->GetCurrentIndex(), key, &value)) return value;
  return store->GetBool(key) ? 1 : 0;
}
std::string ReadTransportText(const char* key) {
  return std::string(SaveDictionaryStore::GetInstance()->GetDataBuffer(key).c_str());
}


// ---- What the front end's hand-overs around a match ask of the game.
void RequestGameFlowTransition(uint32_t request) {
  if (GameFlow* flow = GameFlow::GetInstance()) flow->RequestTransition(request);
}
void RestartRunningGame() {
  if (GameLogic* logic = GameLogic::GetInstance()) logic->Restart();
}
void RestartRunningGameFresh() {
  if (GameLogic* logic = GameLogic::GetInstance()) logic->RestartFresh();
}
void PauseHud() {
  if (HudMan* hud = HudMan::GetInstance()) hud->SetPaused(true);
}
bool IsTurnTimerShown() {
  const HudMan* hud = HudMan::GetInstance();
  const TurnTimerWidget* timer = hud ? hud->GetTurnTimer() : nullptr;
  return timer && timer->IsVisible();
}
bool TurnLogicState(uint32_t& mainState, uint32_t& subState, uint32_t& flags) {
  const BaseTurnLogic* turns = BaseTurnLogic::GetInstance();
  if (!turns) return false;
  mainState = turns->GetMainState();
  subState = turns->GetSubState();
  flags = turns->GetFlags();
  return true;
}
bool IsWeaponsPanelOpen() { return WeaponsPanelScreen::GetInstance() != nullptr; }
// The advert client's answer, the same the main menu asks.
bool IsAdvertDue() { return JovAdServerClient::GetInstance()->IsAdvertDue(); }
bool IsGameLogicRunning() {
  const GameLogic* logic = GameLogic::GetInstance();
  return logic && logic->IsRunning();
}
void RequestSaveSequence(BaseWindow* window, uint32_t kind, bool messages) {
  if (SaveGameUI* ui = SaveGameUI::GetInstance()) ui->Request(window, kind, messages);
}
// The rest of the front end's hooks, set over those installed before them.
void InstallMatchFlowHooks() {
  UiHooks hooks = GetUiHooks();
  hooks.requestGameFlowTransition = &RequestGameFlowTransition;
  hooks.restartGame = &RestartRunningGame;
  hooks.restartGameFresh = &RestartRunningGameFresh;
  hooks.pauseHud = &PauseHud;
  hooks.isTurnTimerShown = &IsTurnTimerShown;
  hooks.getTurnLogicState = &TurnLogicState;
  hooks.isNetworkGame = &IsNetworkGameRunning;
  hooks.isAsyncMatchRunning = &IsAsyncMatchRunning;
  hooks.isWeaponsPanelOpen = &IsWeaponsPanelOpen;
  hooks.isAdvertDue = &IsAdvertDue;
  hooks.getPauseCount = &FlowPauseCount;
  hooks.pauseGame = &PauseFlow;
  hooks.resumeGame = &ResumeFlow;
  hooks.playMiscSound = &PlayMiscSound;
  hooks.isGameLogicRunning = &IsGameLogicRunning;
  hooks.requestSaveSequence = &RequestSaveSequence;
  hooks.updateSaveSequence = &UpdateSaveSequence;
  SetUiHooks(hooks);
}

// ---- The notifications' texts and the server's pushes ----------------------------------------------

std::string NoticeTextOrEmpty(const char* key) {
  TextMan* text = TextMan::GetInstance();
  return text ? std::string(text->GetTextOrEmpty(key).c_str()) : std::string();
}
std::string NoticeText(const char* key) {
  TextMan* text = TextMan::GetInstance();
  return text ? std::string(text->GetText(key).c_str()) : std::string(key ? key : "");
}
std::string NoticeReplaceToken(const std::string& text, const char* name, const char* value) {
  return TextMan::ReplaceToken(text.c_str(), name, value).c_str();
}
// The cloud sync's server check: the web service's reachability, known and reachable.
bool IsWebServiceReachable() {
  return g_bReachabilityKnown.load(std::memory_order_acquire) && g_bNetworkReachable.load(std::memory_order_relaxed);
}
bool ServerPushReceived() {
  ServerMan* server = ServerMan::GetInstance();
  return server && server->WasNotificationReceived();
}

}  // namespace

void InstallGameHooks() {
  IAsyncMatch::SetFactory(&MakeAsyncMatch);
  CloudFileMan::SetServerHook(&CloudServer);
  CloudFileMan::SetFrontEndHook(&CloudScreens);
  InstallSignInScreens();
  CloudFileMan::SetGameFlowHooks({&FlowState, &FlowRequest, &IsAsyncMatchRunning, &IsWebServiceReachable});
  RandomLandscape::SetHooks({&MatchLand, &IsFlowInGame, &IsNetworkGameRunning, &RefitCamera, &ShowLevelBorder,
                             &NetworkMatchPlayers, &NetworkPlayerTeam, &StoreNetworkPlayerTeam});
  OSXInputMapper::SetMappingStore(&GetMapping, &SetMapping, &SaveMappings);
  OSXKeyboard::SetBackAction(&RunFrontEndBackAction);
  LocalNotifications::SetHooks({&NoticeTextOrEmpty, &NoticeText, &NoticeReplaceToken, &ServerPushReceived});
  VunksOSXFacebookWrapper::SetFriendPanelOpener(&Q7_FacebookFriendSelectionPanel::OpenOnCurrentScreen);
  OSXMouse::SetSensitivityStore(&GetMouseSensitivity, &SetMouseSensitivity);
  PlatformTouchList::SetMatchRunningQuery(&IsMatchHostRunning);
  MatchInputView::Install();
  MatchQueryView::Install();
  SetFrameworkHooks({&GetSetting, &SetSetting, &GetActivePad, &GetInputMethod, &SetInputMethod,
                     &IsGoldenDonkeyAvailable, &ScreenToWorld, &GetPauseCount, &IsGameRunning, &IsLockFlagSet});
  CommonGameData::SetAudioVolumesHook(&SetAudioVolumes);
  CommonGameData::SetNetworkGameQuery(&IsNetworkGameRunning);
  NetworkMan::SetGameQueries({&GameLogicExists, &MostRoundsWon, &GameFlowState, &GameFlowTransition, &GetBatteryLevel});
  SaveDictionaryStore::SetCountryRefreshHook([] { CommonGameData::RefreshPlayerCountry(); });
  AutoSaveMan::SetSaveSequence({&SaveSequenceFlags, &StartAutoSaveSequence, &UpdateSaveSequence});
  AutoSaveMan::SetAutoSaveScreenQuery(&AutoSaveScreen::IsPresent);
  CommonGameData::SetHumanVunkClassesHook(&GetHumanVunkClasses);
  CommonGameData::SetPlayerSetUpHook(&SetUpPlayers);
  CommonGameData::SetTeamSlotMapper(&TeamSlot);
  TeamLogic::SetNetworkIdHook(&TeamNetworkId);
  TurnLogic::SetRoundRecordHook(&TeamRoundRecord);
  PlayerMan::SetOverlayCountHook(&OverlayCount);
  BaseTurnLogic::SetAppHooks({&IsOnScreen, &ReturnToFrontEnd});
  CollidableEntity::SetWindHook(&GetWind);
  MatchPhysicsView::Install();
  Vunk::SetPadSourceHook(&GameLogic::GetPadStateForPlayer);
  // The bonus-weapon card picks its weapon on the front end's screen.
  IBonusWeaponPicker::Install(&BonusWeaponScreen::Picker());
  // The received turn's pop-up of an asynchronous match is a front-end screen.
  IReceivedTurnPopUp::Install(&Q7_AsyncReceiveScreen::PopUp());
  BaseSound::SetProjectionHook(&ProjectToScreen);
  HudMan::SetProjectionHook(&ProjectToScreen);
  WeaponMan::SetProjectionHook(&ProjectToScreen);
  TargetMan::SetProjectionHook(&ProjectToScreen);
  // The tutorials: the arrow's projection.
  BaseTutorial::SetProjectionHook(&ProjectToScreen);
  // The placement tokens' labels.
  VunkToken::SetProjectionHook(&ProjectToScreen);
  DataSnapshot::SetLandHooks(&SaveMatchLand, &RestoreMatchLand);
  SaveData::SetMatchHooks({&MatchTurnNumber, &MatchTeamCount});
  ShapePlacement::Install();
  SetDrawActionCreatedHook(&BindGameDrawHandlers);
  BaseBackground::SetLandscapeScreenQuery(&IsLandscapeScreenShown);
  BackgroundMan::SetHooks({&UnloadPreviousLandscapeBundle, &SelectLandscapeBundle});
  SetFrontEndView({&IsFrontEndOverlayBlocking, &FrontEndScreenTakesInput, &IsFrontEndScreenOpen});
  UiHooks uiHooks{};
  uiHooks.getGameFlowState = &GameFlowState;
  uiHooks.getPadStateForPad = &FrontEndPadState;
  uiHooks.testSavePromptFlag = &TestSavePromptFlag;
  uiHooks.getCurrentPlayer = &CurrentPlayerId;
  uiHooks.takePendingSignIn = &TakePendingSignIn;
  uiHooks.getGameFlowRequest = &FlowRequest;
  uiHooks.getOpenPromptCount = &OverlayCount;
  uiHooks.setOpenPromptCount = &SetOverlayCount;
  uiHooks.setGameFlowQuitHold = &SetGameFlowQuitHold;
  uiHooks.loadFrontEndBackdropBundle = &LoadBackdropBundle;
  uiHooks.unloadFrontEndBackdropBundle = &UnloadBackdropBundle;
  uiHooks.setDemoGamesAllowed = &SetDemoGamesAllowed;
  uiHooks.isApplicationShuttingDown = &IsApplicationShuttingDown;
  SetUiHooks(uiHooks);
  InstallMatchFlowHooks();
  SetTransportReachQuery(&MatchmakingReach);
  SetNetSettingsReader({&ReadTransportNumber, &ReadTransportText});
  BaseScreen::SetMeshLoader(&BaseMesh::LoadForScreen);
  tNetThrottle::SetGameFlowHooks(&PauseFlowForThrottle, &ResumeFlow);
  tNetThrottle::Install();
}
